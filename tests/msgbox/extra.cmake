# Screen tests run on the shared screen harness, over the built tree's forms, tables and art.
target_sources(${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/uimanager/screen_harness.cpp)
add_dependencies(${t} content)
target_compile_definitions(${t} PRIVATE RPG_RES_DIR="${RPG_RES_DIR}")
