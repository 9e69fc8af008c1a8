#pragma once
// What a worksheet needs of a neural-net window without linking the
// neural-net library: the window class implements TNeuralNetWorksheetWindow.
// Saving writes the workspace's three side files (with the window's and
// service panel's settings); opening loads them into a new window, hides
// its results panel and gives the window the caption the files kept.
#include <string>

namespace pendrel {

class TNeuralNetWorksheetWindow {
 public:
  virtual ~TNeuralNetWorksheetWindow() = default;
  // The ".nn1", ".nn2" and ".nn3" files of `base_name` (its extension
  // replaced); false when they could not be written.
  virtual bool SaveWorksheetFiles(const std::string& base_name) = 0;
  // The workspace read from those files, one step trained; after a cut of
  // the history's oldest bars "Min Occurance" starts at 0. False when the
  // net could not be read.
  virtual bool LoadWorksheetFiles(const std::string& base_name, bool history_cut) = 0;
  // The results-panel button released and its handler run.
  virtual void HideResultsPanel() = 0;
  // The caption the workspace keeps (at most 50 characters).
  virtual std::string WorkspaceCaption() const = 0;
  // The window takes the text; the service panel's label and the
  // workspace (cut to 50 characters) take the window's caption.
  virtual void SetCaption(const std::string& text) = 0;
};

}  // namespace pendrel
