# Screen tests run on the shared screen harness.
target_sources(${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/uimanager/screen_harness.cpp)
# The drawn screen is checked over the built resource tree (its form, art and tables).
add_dependencies(${t} content)
target_compile_definitions(${t} PRIVATE RPG_RES_DIR="${RPG_RES_DIR}")
