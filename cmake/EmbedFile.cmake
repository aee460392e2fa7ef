# Embeds a binary file (the font) in the program as a byte array, the same way for every compiler.
#
# Included from CMake, it defines deepshaft_embed_file(<out-var> <input> <symbol>): a build step
# that writes <symbol>.cpp into the build folder and stores its path in <out-var>. The generated
# file defines, in namespace deepshaft::embedded:
#     extern const unsigned char <symbol>[];  extern const std::size_t <symbol>Size;
# Run with -P, it does the conversion: cmake -DIN=<file> -DOUT=<cpp> -DSYM=<symbol> -P EmbedFile.cmake

if(CMAKE_SCRIPT_MODE_FILE)
    file(READ "${IN}" hex HEX)
    string(LENGTH "${hex}" length)
    math(EXPR bytes "${length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
    file(WRITE "${OUT}"
        "// Generated from ${IN} by cmake/EmbedFile.cmake; do not edit.\n"
        "#include <cstddef>\n"
        "namespace deepshaft::embedded\n{\n"
        "extern const unsigned char ${SYM}[] = {${body}};\n"
        "extern const std::size_t ${SYM}Size = ${bytes};\n"
        "} // namespace deepshaft::embedded\n")
    return()
endif()

set(DEEPSHAFT_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(deepshaft_embed_file out_var input symbol)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DIN=${input} -DOUT=${output} -DSYM=${symbol} -P "${DEEPSHAFT_EMBED_SCRIPT}"
        DEPENDS "${input}" "${DEEPSHAFT_EMBED_SCRIPT}"
        COMMENT "Embedding ${input}"
        VERBATIM)
    set(${out_var} "${output}" PARENT_SCOPE)
endfunction()
