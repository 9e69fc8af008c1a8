# The fuzz targets, one per reader of outside input: fuzz/<name>_fuzz.cpp,
# its committed corpus in fuzz/corpus/<name>/. A reader added to the program
# gets a target here.
set(PENDREL_FUZZ_TARGETS
  ini_file
  window_sizes
  bmp
  numbers
  packed_values
  chart_text
  glyph_style
  hex_section
  point_formula
  code_page
  formula
  event_texts
  atlas
  technique_file
  price_lines
  event_definition
  fundamental_series
  chart_files
  task_file
  event_model
  events_list
  sr_library
  composite_terms
  knowledge_base
  metastock
  csi_folder
  level_files
  harmonic_angles
  broker_records
  message_line
  source_history
  feed_lines
  www_record
  extended80
  record_editor
  file_detection
  cycle_pattern
  program_options
  net_file
  similarity_model
  signal_settings
  orb_step
  zone_file
  bradley_model
  hypothesis_list
  prediction_file
  solution_style
  portfolio
  backtest_scenario
  turbo_results
  fam_library
  similarity_report
  planetary_lines
  worksheet_view
  foreign_chart_files
  astro_settings
  emf_picture
  world_map
  square_of_nine
  cycle_model_file
  wheel_design
  data_bank_panel
  added_objects
  asteroid_file
  rulership_file
  contact_block
  internet_time)
# Libraries only some targets call, by target name.
set(PENDREL_FUZZ_EXTRA_LIBS_foreign_chart_files pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_astro_settings pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_world_map pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_cycle_model_file pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_wheel_design pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_data_bank_panel pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_added_objects pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_asteroid_file pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_rulership_file pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_contact_block pendrel_astrology)
set(PENDREL_FUZZ_EXTRA_LIBS_internet_time pendrel_astrology)
set(PENDREL_FUZZ_SUPPORT ${CMAKE_SOURCE_DIR}/fuzz/fuzz_support.cpp)
set(PENDREL_FUZZ_LIBS pendrel_models_planetary pendrel_event_stats pendrel_scripts pendrel_models_spectrum pendrel_event_editors pendrel_analysis pendrel_models_neural pendrel_astro_events pendrel_figures pendrel_price pendrel_events pendrel_foundation_ui pendrel_astro_kernel pendrel_foundation pendrel_platform Qt6::Widgets)
