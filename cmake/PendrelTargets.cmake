# Every build-system target declared in DIR and the folders below it.
function(pendrel_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pendrel_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Sets the source PROPERTY on every source of TARGET whose path from the
# project's top is one of the paths after it.
function(pendrel_mark_listed_sources target property)
  get_target_property(folder ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE absolute)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${absolute})
    if(path IN_LIST ARGN)
      set_property(SOURCE ${absolute} TARGET_DIRECTORY ${target} PROPERTY ${property} ON)
    endif()
  endforeach()
endfunction()
