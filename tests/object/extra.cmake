# The town picture draws the built tree's tables and art.
add_dependencies(${t} content)
target_compile_definitions(${t} PRIVATE RPG_RES_DIR="${RPG_RES_DIR}")
