# Screen tests run on the shared screen harness.
target_sources(${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/uimanager/screen_harness.cpp)
