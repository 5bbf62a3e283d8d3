# Helpers that turn the source folders into targets. Sources are globbed per folder so that a new
# file needs no build-file edit.

set(RUMMY_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Wshadow=local
                   -Wno-error=deprecated-declarations)
# GCC 12 at -O3 reports -Wrestrict falsely inside std::string's operator+ (GCC bug 105329) and
# -Wmaybe-uninitialized and -Wuse-after-free falsely on vectors built from initializer lists
# inside aggregates (GCC bugs 105562, 106119). The sanitizer build runs at -O0, where these false
# reports do not appear, and AddressSanitizer checks the real faults they stand for.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND RUMMY_WARNINGS -Wno-restrict -Wno-maybe-uninitialized -Wno-use-after-free)
endif()

function(rummy_warnings target)
    target_compile_options(${target} PRIVATE ${RUMMY_WARNINGS})
endfunction()

function(rummy_glob out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Include walls. Every source folder is reachable only through its own include directory,
# <build>/include/<folder id>, which holds one link, e.g. rules -> src/rules. A library puts the
# directories of its own folders on its public include path, and so a target sees exactly the
# folders of the libraries it links: an include of a folder it does not depend on finds no file,
# and the build stops there.
function(rummy_folder_include out dir)
    string(REGEX REPLACE "^src/" "" relative ${dir})
    string(REPLACE "/" "_" id ${relative})
    set(root ${CMAKE_BINARY_DIR}/include/${id})
    get_filename_component(parent ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${relative})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${relative} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# rummy_library(name dir... DEPS target...): a static library of every .cpp in the folders, or an
# interface target while the folders are still empty. Its sources and its users see its own
# folders and those of DEPS, nothing else.
function(rummy_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    rummy_glob(sources ${ARG_UNPARSED_ARGUMENTS})
    set(includes)
    foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
        rummy_folder_include(include ${dir})
        list(APPEND includes ${include})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${includes})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        rummy_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${includes})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# rummy_tests(name dir LIBS target...): one GoogleTest executable of every *_test.cpp in the folder.
function(rummy_tests name dir)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE RUMMY_ASSETS_DIR="${RUMMY_ASSETS_DIR}"
                                               RUMMY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    rummy_warnings(${name})
    # Parameterised tests are named by their name generators, not by a dump of the parameter.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                         PROPERTIES ENVIRONMENT "RUMMY_ASSETS=${RUMMY_ASSETS_DIR}")
endfunction()
