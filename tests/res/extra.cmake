# The packer of scrambled resource files; a test packs its images with it.
add_executable(pack_image ${CMAKE_SOURCE_DIR}/tools/pack_image.cpp)
target_compile_options(pack_image PRIVATE ${RPG_WARNINGS})
target_link_libraries(pack_image PRIVATE client)
set_target_properties(pack_image PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(${t} pack_image)
target_compile_definitions(${t} PRIVATE PACK_IMAGE_BIN="$<TARGET_FILE:pack_image>")
