# The end-to-end test starts the client program against the stand-ins, on the built tree.
add_dependencies(${t} content client_app)
target_compile_definitions(${t} PRIVATE RPG_RES_DIR="${RPG_RES_DIR}" CLIENT_BIN="$<TARGET_FILE:client_app>")
