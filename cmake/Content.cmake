# The runnable resource tree <build>/res, made from assets/ by the target `content` (part of
# ALL, so every preset has it): forms and configuration copied, tables converted to GBK (one
# also in the binary form), placeholder art from assets/art/*.recipe. Nothing generated lands
# in the sources.
find_program(ICONV_PROGRAM iconv REQUIRED)

set(RPG_RES_DIR ${CMAKE_BINARY_DIR}/res)
# Read by the client in the binary form; its text source stays beside its schema.
set(RPG_BINARY_TABLES Data/MsgBoxInfo.txt)

if(NOT TARGET gen_art)
  add_executable(gen_art ${CMAKE_SOURCE_DIR}/tools/gen_art.cpp)
  target_compile_options(gen_art PRIVATE ${RPG_WARNINGS})
  target_link_libraries(gen_art PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
  set_target_properties(gen_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
# The project's packer, for the scrambled and JPEG-pair test images of the tree.
add_executable(content_pack ${CMAKE_SOURCE_DIR}/tools/pack_image.cpp)
target_compile_options(content_pack PRIVATE ${RPG_WARNINGS})
target_link_libraries(content_pack PRIVATE client)
set_target_properties(content_pack PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_executable(table_bin ${CMAKE_SOURCE_DIR}/tools/table_bin.cpp)
target_compile_options(table_bin PRIVATE ${RPG_WARNINGS})
set_target_properties(table_bin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

file(GLOB_RECURSE _content_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/UI/* ${CMAKE_SOURCE_DIR}/assets/Config/* ${CMAKE_SOURCE_DIR}/assets/Data/*
  ${CMAKE_SOURCE_DIR}/assets/map/* ${CMAKE_SOURCE_DIR}/assets/Font/* ${CMAKE_SOURCE_DIR}/assets/music/*
  ${CMAKE_SOURCE_DIR}/assets/sound/*)
file(GLOB _content_recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.recipe)

add_custom_command(OUTPUT ${RPG_RES_DIR}/.content_stamp
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets -DOUT=${RPG_RES_DIR} -DICONV=${ICONV_PROGRAM}
          -DTABLE_BIN=$<TARGET_FILE:table_bin> "-DBINARY_TABLES=${RPG_BINARY_TABLES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/BuildContent.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${RPG_RES_DIR}/.content_stamp
  DEPENDS table_bin ${_content_sources} ${CMAKE_SOURCE_DIR}/cmake/BuildContent.cmake
  COMMENT "Content: forms, configuration and tables")
# Art runs after the copy step, which empties map/, sound/ and music/ before refilling them.
set(_test ${RPG_RES_DIR}/ArtRes/test)
add_custom_command(OUTPUT ${RPG_RES_DIR}/.art_stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${RPG_RES_DIR}/ArtRes
  COMMAND gen_art ${CMAKE_SOURCE_DIR}/assets/art ${RPG_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_test}/packed
  COMMAND content_pack ${_test}/plain.png ${_test}/packed/scrambled.png
  COMMAND content_pack ${_test}/plain.jpg ${_test}/packed/scrambled.jpg
  COMMAND content_pack --pair ${_test}/pair_colour.jpg ${_test}/pair_mask.jpg ${_test}/packed/pair.png
  COMMAND content_pack ${_test}/packed/pair.png ${_test}/packed/pair_scrambled.png
  COMMAND ${CMAKE_COMMAND} -E touch ${RPG_RES_DIR}/.art_stamp
  DEPENDS gen_art content_pack ${_content_recipes} ${RPG_RES_DIR}/.content_stamp
  COMMENT "Content: placeholder art and packed test images")
add_custom_target(content ALL DEPENDS ${RPG_RES_DIR}/.content_stamp ${RPG_RES_DIR}/.art_stamp)
