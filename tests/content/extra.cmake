# The content checks read the built resource tree next to the sources.
add_dependencies(${t} content)
target_compile_definitions(${t} PRIVATE RPG_RES_DIR="${RPG_RES_DIR}")
