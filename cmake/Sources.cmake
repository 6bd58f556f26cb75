# Source lists are globbed per folder so that adding a file needs no build-file edit.
function(collect_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Gives a target an include root of its own that holds only the named folders, as symbolic links
# (`expose_folders(game_data data src/data)` lets `#include "data/GameData.h"` resolve, and nothing else under
# src/). A library sees its own folders and, through PUBLIC linking, those of the libraries below it; an
# include of a folder above it finds no file and fails the build.
function(expose_folders target)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name real)
        get_filename_component(link "${root}/${name}" ABSOLUTE)
        get_filename_component(parent "${link}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${real}" "${link}" SYMBOLIC)
    endwhile()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
