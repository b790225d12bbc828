set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_AUTOMOC ON)

# The plugin shares a process with its host and with other plugins, so nothing is exported by accident.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The plugin finds its two libraries beside itself, wherever the three are copied.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
if(APPLE)
    set(CMAKE_INSTALL_RPATH @loader_path)
else()
    set(CMAKE_INSTALL_RPATH $ORIGIN)
endif()

add_compile_options(-Wall -Wextra -Werror)

if(TV_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_link_options(${sanitizers})
    # Line tables are all that a sanitizer's report needs, and they halve the build time.
    set(TV_DEBUG_INFO -g1 CACHE STRING "Debug information of the sanitized build; -g for a debugger")
    set(CMAKE_CXX_FLAGS_DEBUG ${TV_DEBUG_INFO})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are hashed relative to the checkout, so that several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND TV_SANITIZE)
    add_link_options(-fuse-ld=mold)
endif()
