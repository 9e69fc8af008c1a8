# The test programs link the project's libraries as shared libraries, while
# the program itself links the same objects statically and stays one
# executable. Each static library pendrel_X gets a twin pendrel_X_so made from
# its archive (no second compile), linked to the twins of what pendrel_X
# links; then every target under tests/ is pointed at the twins. A test
# program thus carries no private copy of the libraries and their debug
# information, and each library is linked once instead of once per test.
# In the sanitizer build the program links the twins as well: there it only
# serves the tests that start it.
#
# Called at the end of the top-level CMakeLists.txt, after every library and
# test has been declared, so a library or test added later needs nothing
# here.

# ITEMS with each project library that has a twin replaced by the twin, also
# inside $<LINK_ONLY:...>.
function(pendrel_twin_items out)
  set(mapped "")
  foreach(item IN LISTS ARGN)
    if(item MATCHES "^pendrel_[a-z0-9_]+$" AND TARGET ${item}_so)
      set(item ${item}_so)
    elseif(item MATCHES "^\\$<LINK_ONLY:(pendrel_[a-z0-9_]+)>$" AND TARGET ${CMAKE_MATCH_1}_so)
      set(item "$<LINK_ONLY:${CMAKE_MATCH_1}_so>")
    endif()
    list(APPEND mapped "${item}")
  endforeach()
  set(${out} "${mapped}" PARENT_SCOPE)
endfunction()

function(pendrel_link_tests_shared)
  # The libraries: the static pendrel_* targets of src/, app/ and tools/
  # (a test that linked one without a twin would hold a second copy of
  # every library below it).
  set(libraries "")
  get_property(top_dirs DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(dir IN LISTS top_dirs)
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/(src|app|tools)(/|$)")
      pendrel_targets_below(${dir} targets)
      foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        if(type STREQUAL "STATIC_LIBRARY" AND t MATCHES "^pendrel_")
          list(APPEND libraries ${t})
        endif()
      endforeach()
    endif()
  endforeach()

  # First declare every twin, so that links between twins resolve in any order.
  foreach(lib IN LISTS libraries)
    add_library(${lib}_so SHARED ${PROJECT_SOURCE_DIR}/cmake/shared_twin.cpp)
    set_target_properties(${lib}_so PROPERTIES
      AUTOMOC OFF
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  endforeach()
  foreach(lib IN LISTS libraries)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(NOT deps)
      set(deps "")
    endif()
    pendrel_twin_items(twin_deps ${deps})
    # The whole archive: a test may call any routine of the library, and the
    # objects that only register themselves must be there as they are in the
    # program.
    target_link_libraries(${lib}_so
      PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,$<TARGET_FILE:${lib}>>"
      PUBLIC ${twin_deps})
    add_dependencies(${lib}_so ${lib})
    target_include_directories(${lib}_so PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${lib}_so PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${lib}_so PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_OPTIONS>)
  endforeach()

  # The tests: everything declared under tests/ links the twins. The
  # sanitized program serves only the tests that start it, so there it links
  # them too instead of carrying its own instrumented copy of every library.
  pendrel_targets_below(${PROJECT_SOURCE_DIR}/tests test_targets)
  if(PENDREL_SANITIZE)
    list(APPEND test_targets pendrel)
  endif()
  foreach(t IN LISTS test_targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${t} ${prop})
      if(items)
        pendrel_twin_items(mapped ${items})
        set_property(TARGET ${t} PROPERTY ${prop} "${mapped}")
      endif()
    endforeach()
  endforeach()
endfunction()
