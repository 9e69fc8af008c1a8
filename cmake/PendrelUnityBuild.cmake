# The program's libraries compile as unity batches: a batch of a library's
# sources is one translation unit, so the inline Qt and standard templates
# they share are instantiated, optimized and described in debug information
# once per batch instead of once per file. That halves the first build's
# processor time. An edit recompiles its whole batch; -DPENDREL_UNITY=OFF
# compiles every file alone again.
#
# The tests compile file by file: their fixtures' helpers share names.

# Sources that compile alone: each names a file-local helper or constant
# (Present, Known, kPi, a row height...) as another source of its library
# does, which one batch cannot hold twice. The sources that compile without
# the precompiled set (PENDREL_PCH_SKIP) compile alone too. A new clash shows
# as a redefinition in a unity_N_cxx.cxx: rename the helper, or list the file.
set(PENDREL_UNITY_SKIP
  src/analysis/chaos/index_periodogram.cpp
  src/analysis/chaos/phase_space.cpp
  src/analysis/similarity/similarity_back_test.cpp
  src/analysis/ui/chaos/phase_space_view.cpp
  src/analysis/ui/intermarket/intermarket_projection.cpp
  src/analysis/ui/intermarket/intermarket_window.cpp
  src/analysis/ui/square_of_nine/square_window.cpp
  src/analysis/ui/statistics/statistics_window.cpp
  src/analysis/ui/tools/calculator_window.cpp
  src/analysis/ui/tools/event_correlation_window.cpp
  src/analysis/ui/tools/support_resistance_window.cpp
  src/analysis/ui/turning_points/ratio_statistic_window.cpp
  src/analysis/ui/turning_points/zigzag_statistic_window.cpp
  src/analysis/ui/turning_points/zigzag_window.cpp
  src/analysis/ui/upcoming/economic_frame.cpp
  src/analysis/ui/upcoming/upcoming_window.cpp
  src/astro_events/kinds/aspect_strength_events.cpp
  src/astro_events/kinds/orbit_angle_events.cpp
  src/astro_events/kinds/pattern_events.cpp
  src/astro_events/kinds/zodiac_events.cpp
  src/astro_events/per_bar/signal_trades.cpp
  src/astro_events/techniques/technique_positions.cpp
  src/astro_kernel/houses/mundane_positions.cpp
  src/astro_kernel/reduction/coordinate_transforms.cpp
  src/astrology/chart_data/data_bank_panel.cpp
  src/astrology/eclipses/eclipse_search.cpp
  src/astrology/ui/astronomy/astronomy_window.cpp
  src/astrology/ui/chart_data/chart_data_dialog.cpp
  src/astrology/ui/cycles/cycle_analyzer_window.cpp
  src/astrology/ui/data_bank/favourites_window.cpp
  src/astrology/ui/data_bank/find_record_dialog.cpp
  src/astrology/ui/data_bank/standard_bank_window.cpp
  src/astrology/ui/ephemeris/ephemeris_horizontal.cpp
  src/astrology/ui/objects/asteroid_list_dialog.cpp
  src/astrology/ui/objects/customize_objects_dialog.cpp
  src/astrology/ui/search/chart_list_picker.cpp
  src/astrology/ui/search/multi_search_window.cpp
  src/astrology/ui/settings/glyph_editor.cpp
  src/astrology/ui/settings/object_mask_dialog.cpp
  src/astrology/ui/settings/picture_formula_dialog.cpp
  src/astrology/ui/settings/swiss_settings_dialog.cpp
  src/astrology/ui/tools/prediction_window.cpp
  src/astrology/wheel/object_glyphs.cpp
  src/astrology/wheel/wheel_objects.cpp
  src/commands/model_window_commands.cpp
  src/commands/solution_window_commands.cpp
  src/event_editors/angle_builders.cpp
  src/event_editors/chart_builders.cpp
  src/event_editors/coordinate_builders.cpp
  src/event_editors/simple_model.cpp
  src/event_editors/term_texts.cpp
  src/event_editors/ui/editor_pages/picture_rule_pages.cpp
  src/event_editors/ui/simple_models_window.cpp
  src/event_stats/ui/astro_event_test_window.cpp
  src/event_stats/ui/document_designer_window.cpp
  src/event_stats/ui/efficiency_test_window.cpp
  src/event_stats/ui/file_manager_window.cpp
  src/event_stats/ui/formula_test_window.cpp
  src/event_stats/ui/hypothesis_test_window.cpp
  src/event_stats/ui/information_window.cpp
  src/events/models/event_models.cpp
  src/events/terms/composite_term.cpp
  src/figures/editing/planetary_placing.cpp
  src/figures/kinds/channels.cpp
  src/figures/kinds/counters.cpp
  src/figures/kinds/fibonacci.cpp
  src/figures/kinds/gann.cpp
  src/foundation/drawing/double_list_drawing.cpp
  src/models/composite/newer/newer_composite.cpp
  src/models/composite/ui/box_optimization_window.cpp
  src/models/composite/ui/composite_box_window.cpp
  src/models/composite/ui/composite_report_options.cpp
  src/models/composite/ui/older_composite_report.cpp
  src/models/composite/ui/older_composite_view.cpp
  src/models/composite/ui/older_composite_window.cpp
  src/models/neural/engine/price_targets.cpp
  src/models/neural/engine/stock_event.cpp
  src/models/neural/ui/backtest_scenario_editor.cpp
  src/models/neural/ui/input_generator_dialogs.cpp
  src/models/neural/ui/nn_workspace_diagrams.cpp
  src/models/neural/ui/nn_workspace_signals.cpp
  src/models/neural/workspace/input_generators.cpp
  src/models/planetary/pl_line.cpp
  src/models/planetary/ui/fam_builder_window.cpp
  src/models/planetary/ui/lines_editor_window.cpp
  src/models/planetary/ui/pl_lines_window.cpp
  src/models/planetary/ui/terms_builder_window.cpp
  src/models/planetary/ui/turning_points_window.cpp
  src/models/spectrum/cycle_picker.cpp
  src/models/spectrum/ui/cycle_picker_window.cpp
  src/models/spectrum/ui/harmonics_box_window.cpp
  src/models/spectrum/ui/spectrum_analyzer.cpp
  src/models/spectrum/ui/spectrum_cycles.cpp
  src/models/spectrum/ui/spectrum_options_window.cpp
  src/models/spectrum/ui/turbo_astro_window.cpp
  src/models/spectrum/ui/turbo_back_test_window.cpp
  src/models/spectrum/ui/turbo_cycles_window.cpp
  src/models/spectrum/ui/turbo_wavelet_window.cpp
  src/models/spectrum/ui/wavelet_window.cpp
  src/price/files/bar_text_lines.cpp
  src/price/files/line_parse_stage.cpp
  src/price/files/price_file_detection.cpp
  src/price/files/price_record_editor.cpp
  src/price/history/load_completion.cpp
  src/price/indicators/indicator_computation.cpp
  src/scripts/ui/open_scenario_window.cpp
  src/scripts/ui/outlook_report.cpp
  src/scripts/ui/portfolio_maker_window.cpp
  src/scripts/ui/style_editor.cpp
  src/scripts/ui/style_list_delegate.cpp
  src/scripts/ui/worksheet_windows.cpp
  src/shell/time_metric.cpp
  src/shell/ui/main_chart_renderer.cpp
  src/shell/ui/main_window_nav_commands.cpp
  src/shell/ui/main_window_notices.cpp
  src/shell/ui/main_window_zar_commands.cpp
  src/shell/ui/style_dialogs.cpp
  src/shell/ui/view_options_window.cpp)

function(pendrel_unity_build)
  pendrel_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(folder ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    if(NOT folder MATCHES "^(src|app|tools)(/|$)" OR t MATCHES "_so$")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    pendrel_mark_listed_sources(${t} SKIP_UNITY_BUILD_INCLUSION ${PENDREL_UNITY_SKIP} ${PENDREL_PCH_SKIP})
  endforeach()
endfunction()
