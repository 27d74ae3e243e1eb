# The stand-in program is started by one test.
add_dependencies(${t} standin_server)
target_compile_definitions(${t} PRIVATE STANDIN_BIN="$<TARGET_FILE:standin_server>")
