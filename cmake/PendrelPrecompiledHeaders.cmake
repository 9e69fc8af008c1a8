# Precompiled headers. Nearly every source includes the same standard
# headers, and every window source and test the same Qt Widgets headers (and
# GoogleTest): parsed once per build instead of once per source, they were
# half of each compile's time.
#
# A few donor targets each precompile one header set; every other target
# reuses the set its include paths can hold (REUSE_FROM), so a build keeps
# a few precompiled headers, not one per target:
#   pendrel_pch_plain    the standard library headers, for targets that see
#                        no Qt Widgets (the astronomy kernel stays Qt-free);
#   pendrel_pch_widgets  those and the Qt Widgets headers, for targets whose
#                        links bring Qt Widgets' include paths;
#   pendrel_pch_plain_tests, pendrel_pch_widgets_tests
#                        those and GoogleTest, for the test programs.
# GCC takes a precompiled header only where every macro defined when it was
# made is defined alike (-Winvalid-pch, an error under -Werror, says so), so
# each donor links no more than its set needs: the users' further definitions
# (QT_NETWORK_LIB, the tests' folders, ...) are allowed.
# It also takes one only where it was made as position-independent as its
# user's code. Qt asks -fPIC of everything its include paths reach; where the
# build does not make all code position-independent (the benchmarks' release
# build), the standard set and the tests' set have -fPIC twins,
# pendrel_pch_plain_pic and pendrel_pch_plain_tests_pic, for the targets that
# Qt reaches and no Qt Widgets set serves.
#
# The set adds includes to every source, so a source can compile here while
# missing an include of its own: tools/check_layers.py compiles every header
# alone without it, which still catches a header that misses one.
#
# Called at the end of the top-level CMakeLists.txt, after every target has
# been declared.

set(PENDREL_PCH_STANDARD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <limits> <map> <memory> <numbers> <optional> <set> <span> <string> <string_view> <utility>
  <vector>)
set(PENDREL_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QCoreApplication> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMouseEvent>
  <QPainter> <QPlainTextEdit> <QPointer> <QProgressBar> <QPushButton> <QSpinBox> <QTabWidget>
  <QTableWidget> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)

# Whether one of the link items LINKS brings a link item that the regular
# expression WANTED matches whole to whoever links it: it is one, or a
# target whose public links bring one.
function(pendrel_pch_links_bring links wanted out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(link IN LISTS links)
    # $<LINK_ONLY:...> is a private link of a static library: no include
    # paths come through it.
    if(link MATCHES "^\\$<")
      continue()
    endif()
    if(link MATCHES "^(${wanted})$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${link} OR link MATCHES "^Qt6::|^GTest::")
      continue()
    endif()
    get_target_property(below ${link} INTERFACE_LINK_LIBRARIES)
    if(below)
      pendrel_pch_links_bring("${below}" ${wanted} found)
      if(found)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# Whether TARGET compiles with the include paths of a link item that WANTED
# matches (a regular expression, as above).
function(pendrel_pch_sees target wanted out)
  get_target_property(links ${target} LINK_LIBRARIES)
  set(${out} FALSE PARENT_SCOPE)
  if(links)
    pendrel_pch_links_bring("${links}" ${wanted} found)
    set(${out} ${found} PARENT_SCOPE)
  endif()
endfunction()

# GCC 12 reports false -Warray-bounds, -Wstringop-overflow and
# -Wstringop-overread findings inside
# libstdc++'s string copies when the standard headers come precompiled: the
# findings' exemption for system headers is lost in the precompiled form,
# and the same sources compile cleanly without the set. The program's
# sources that trip it compile without the set, so every source of the
# program keeps all three; the test programs, which build strings in
# nearly every case, keep the set and compile without those three warnings.
set(PENDREL_PCH_SKIP
  src/astrology/data_bank/asc_chart_file.cpp
  src/astrology/ephemeris/ephemeris_table.cpp
  src/astrology/tools/daily_aspects.cpp
  src/foundation/ui/mask_edits.cpp
  src/models/composite/box/composite_box.cpp
  src/models/neural/backtest/backtest_texts.cpp
  src/models/neural/workspace/naive_forecast_test.cpp
  src/models/neural/workspace/net_files.cpp
  src/models/neural/workspace/workspace_signals.cpp
  src/models/planetary/planetary_lines.cpp
  src/models/planetary/ui/bradley_window.cpp
  src/models/planetary/ui/lines_module_window.cpp
  src/shell/shell_entry_points.cpp
  src/shell/ui/main_window.cpp)

function(pendrel_pch_donor name)
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_donor.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF EXCLUDE_FROM_ALL ON)
endfunction()

function(pendrel_precompile_headers)
  pendrel_pch_donor(pendrel_pch_plain)
  target_precompile_headers(pendrel_pch_plain PRIVATE ${PENDREL_PCH_STANDARD})
  pendrel_pch_donor(pendrel_pch_plain_tests GTest::gtest)
  target_precompile_headers(pendrel_pch_plain_tests PRIVATE ${PENDREL_PCH_STANDARD} <gtest/gtest.h>)
  if(NOT CMAKE_POSITION_INDEPENDENT_CODE)
    pendrel_pch_donor(pendrel_pch_plain_pic)
    set_target_properties(pendrel_pch_plain_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(pendrel_pch_plain_pic PRIVATE ${PENDREL_PCH_STANDARD})
    pendrel_pch_donor(pendrel_pch_plain_tests_pic GTest::gtest)
    set_target_properties(pendrel_pch_plain_tests_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(pendrel_pch_plain_tests_pic PRIVATE ${PENDREL_PCH_STANDARD}
                              <gtest/gtest.h>)
  endif()
  pendrel_pch_donor(pendrel_pch_widgets Qt6::Widgets)
  target_precompile_headers(pendrel_pch_widgets PRIVATE ${PENDREL_PCH_STANDARD} ${PENDREL_PCH_WIDGETS})
  pendrel_pch_donor(pendrel_pch_widgets_tests Qt6::Widgets GTest::gtest)
  target_precompile_headers(pendrel_pch_widgets_tests PRIVATE ${PENDREL_PCH_STANDARD} ${PENDREL_PCH_WIDGETS}
                            <gtest/gtest.h>)

  pendrel_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    if(t MATCHES "^pendrel_pch_" OR t MATCHES "_so$")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE|SHARED_LIBRARY)$")
      continue()
    endif()
    # Qt's keywords (signals, slots, emit) are macros: only windows code,
    # which uses Qt throughout, gets the Qt set; the computations below it
    # use those words as plain names.
    pendrel_mark_listed_sources(${t} SKIP_PRECOMPILE_HEADERS ${PENDREL_PCH_SKIP})
    get_target_property(folder ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    set(windows FALSE)
    if(folder MATCHES "(^|/)(ui|app|platform|commands)(/|$)")
      pendrel_pch_sees(${t} Qt6::Widgets windows)
    endif()
    pendrel_pch_sees(${t} GTest::gtest tests)
    if(tests AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${t} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
    set(qt FALSE)
    if(NOT windows AND NOT CMAKE_POSITION_INDEPENDENT_CODE)
      pendrel_pch_sees(${t} "Qt6::.*" qt)
    endif()
    if(windows AND tests)
      target_precompile_headers(${t} REUSE_FROM pendrel_pch_widgets_tests)
    elseif(windows)
      target_precompile_headers(${t} REUSE_FROM pendrel_pch_widgets)
    elseif(tests AND qt)
      target_precompile_headers(${t} REUSE_FROM pendrel_pch_plain_tests_pic)
    elseif(tests)
      target_precompile_headers(${t} REUSE_FROM pendrel_pch_plain_tests)
    elseif(qt)
      target_precompile_headers(${t} REUSE_FROM pendrel_pch_plain_pic)
    else()
      target_precompile_headers(${t} REUSE_FROM pendrel_pch_plain)
    endif()
  endforeach()
endfunction()
