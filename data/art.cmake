# The game's pictures: drawn by our generator into a staging folder, then
# packed into the two bags. The icon is a loose file, and the game copies
# won stages' backdrops into the Backgrounds folder. Previews for people (a
# contact sheet of the tiles, mock-ups of the play screen) land in
# art-preview/ of the build folder.
set(TESSARK_ART_STAGE ${CMAKE_CURRENT_BINARY_DIR}/art-stage)
set(TESSARK_ART_PREVIEW ${CMAKE_BINARY_DIR}/art-preview)
set(TESSARK_ART_OUTPUTS
  ${TESSARK_DATA_OUT}/Data.bag
  ${TESSARK_DATA_OUT}/ExpansionPack.bag
  ${TESSARK_DATA_OUT}/32_4.bmp)
add_custom_command(
  OUTPUT ${TESSARK_ART_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${TESSARK_ART_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARK_ART_PREVIEW} ${TESSARK_DATA_OUT}/Backgrounds
  COMMAND $<TARGET_FILE:artgen> --out ${TESSARK_ART_STAGE}
          --contact-sheet ${TESSARK_ART_PREVIEW}/contact-sheet.png --mockups ${TESSARK_ART_PREVIEW}
  COMMAND $<TARGET_FILE:bagtool> pack ${TESSARK_DATA_OUT}/Data.bag ${TESSARK_ART_STAGE}/Data
  COMMAND $<TARGET_FILE:bagtool> pack ${TESSARK_DATA_OUT}/ExpansionPack.bag ${TESSARK_ART_STAGE}/ExpansionPack
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSARK_ART_STAGE}/32_4.bmp ${TESSARK_DATA_OUT}/32_4.bmp
  # Only a changed generator draws again; the packer is needed, not watched.
  DEPENDS artgen
  COMMENT "Drawing the game's pictures and packing Data.bag and ExpansionPack.bag")
add_custom_target(game_art ALL DEPENDS ${TESSARK_ART_OUTPUTS})
add_dependencies(game_art bagtool)
add_dependencies(game_data game_art)
