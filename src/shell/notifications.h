#pragma once
// The numbered notifications that the shell's windows broadcast to every
// open window (platform::BroadcastUserMessage), with two integer arguments.
namespace pendrel {

// Repaint request.
inline constexpr int kRepaintMessage = 1349;
// "Invisible after LBC" was switched, or the main chart's indicators
// changed what lies after the LBC.
inline constexpr int kInvisibleAfterLbcMessage = 1350;
// The cursor moved on the main chart or on a secondary chart.
inline constexpr int kCursorMovedMessage = 1351;
// The data of open models is no longer valid.
inline constexpr int kModelsInvalidMessage = 1352;
// The "Add Indicator" window asks the main window for a preview of its
// selected kind.
inline constexpr int kIndicatorPreviewMessage = 1403;
// The strategy elements changed (made, loaded): the strategy lists rebuild.
inline constexpr int kStrategyElementsMessage = 1362;
// The strategy list changed (shown, deleted, restyled): the main chart
// repaints.
inline constexpr int kStrategyListMessage = 1368;

}  // namespace pendrel
