# The libraries of the web build, made from Debian's own files with no download at build time:
#   deepshaft::bullet      Bullet compiled from its Debian source package (scripts/install-web-deps.sh
#                          unpacks it into build/web-deps/bullet) through its three all-in-one sources;
#   glm::glm               the header-only GLM of libglm-dev;
#   nlohmann_json::...     the header-only JSON library of nlohmann-json3-dev;
#   STB_INCLUDE_DIR        the stb headers of libstb-dev (the implementation is compiled in our own file).
# The host's /usr/include is never put on the path, since it would pull glibc's headers into the wasm
# build: each header library is reached through a folder holding only a link to it.

set(DEEPSHAFT_BULLET_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/web-deps/bullet" CACHE PATH
    "Unpacked Debian source package of Bullet (scripts/install-web-deps.sh fetches it)")
set(bullet_src "${DEEPSHAFT_BULLET_SOURCE_DIR}/src")
if(NOT EXISTS "${bullet_src}/btBulletDynamicsAll.cpp")
    message(FATAL_ERROR "Bullet's source is missing in ${DEEPSHAFT_BULLET_SOURCE_DIR}: run scripts/install-web-deps.sh")
endif()

# Bullet as the desktop has it: single-precision float, the collision and dynamics modules and LinearMath.
add_library(deepshaft_bullet STATIC
    ${bullet_src}/btLinearMathAll.cpp
    ${bullet_src}/btBulletCollisionAll.cpp
    ${bullet_src}/btBulletDynamicsAll.cpp)
target_include_directories(deepshaft_bullet SYSTEM PUBLIC ${bullet_src})
# Third-party code: built optimised even in debug builds (physics dominates a frame), without our warnings.
target_compile_options(deepshaft_bullet PRIVATE -O2 -w)
add_library(deepshaft::bullet ALIAS deepshaft_bullet)

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
function(deepshaft_host_header_library target folder)
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "/usr/include/${folder} not found: run scripts/install-web-deps.sh")
    endif()
    file(MAKE_DIRECTORY "${host_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${host_headers}/${folder}/${folder}" SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} SYSTEM INTERFACE "${host_headers}/${folder}")
endfunction()
deepshaft_host_header_library(glm::glm glm)
deepshaft_host_header_library(nlohmann_json::nlohmann_json nlohmann)

if(NOT EXISTS "/usr/include/stb/stb_truetype.h")
    message(FATAL_ERROR "/usr/include/stb not found: run scripts/install-web-deps.sh")
endif()
set(STB_INCLUDE_DIR "/usr/include/stb" CACHE PATH "stb headers")

# No threads in the page: the game runs on the browser's main thread.
add_library(Threads::Threads INTERFACE IMPORTED)
