# The Journey's layouts: text files we design by hand, copied as they are
# into Data/Layouts. layoutcheck proves every one of them playable (a CTest)
# and draws the Journey stage by stage, with each level's difficulty, into
# layout-preview/ of the build folder.
file(GLOB TESSARK_LAYOUT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Layouts/*.layout)
set(TESSARK_LAYOUT_OUTPUTS)
foreach(layout ${TESSARK_LAYOUT_SOURCES})
  get_filename_component(name ${layout} NAME)
  list(APPEND TESSARK_LAYOUT_OUTPUTS ${TESSARK_DATA_OUT}/Layouts/${name})
endforeach()
add_custom_command(
  OUTPUT ${TESSARK_LAYOUT_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARK_DATA_OUT}/Layouts
  COMMAND ${CMAKE_COMMAND} -E copy ${TESSARK_LAYOUT_SOURCES} ${TESSARK_DATA_OUT}/Layouts/
  DEPENDS ${TESSARK_LAYOUT_SOURCES}
  COMMENT "Placing the layouts")
add_custom_target(game_layouts ALL DEPENDS ${TESSARK_LAYOUT_OUTPUTS})
add_dependencies(game_data game_layouts)

if(TARGET layoutcheck)
  add_test(NAME Layouts.EveryShippedFile COMMAND layoutcheck --quiet ${TESSARK_LAYOUT_OUTPUTS})
  add_test(NAME Layouts.JourneyLevels COMMAND layoutcheck --quiet --journey ${TESSARK_DATA_OUT}/Layouts)

  # The preview needs the pictures in the bags.
  if(TARGET game_art)
    set(TESSARK_LAYOUT_PREVIEW ${CMAKE_BINARY_DIR}/layout-preview)
    set(TESSARK_LAYOUT_SHEETS)
    foreach(stage 01 02 03 04 05 06 07 08 09 10 11 12 13)
      list(APPEND TESSARK_LAYOUT_SHEETS ${TESSARK_LAYOUT_PREVIEW}/journey-stage${stage}.png)
    endforeach()
    add_custom_command(
      OUTPUT ${TESSARK_LAYOUT_SHEETS}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARK_LAYOUT_PREVIEW}
      # (A sanitised build would otherwise stop at what SDL keeps until exit.)
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
              LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
              $<TARGET_FILE:layoutcheck> --quiet --journey ${TESSARK_DATA_OUT}/Layouts
              --preview ${TESSARK_LAYOUT_PREVIEW} --data ${TESSARK_DATA_OUT}
      DEPENDS layoutcheck ${TESSARK_LAYOUT_OUTPUTS} ${TESSARK_DATA_OUT}/Data.bag ${TESSARK_DATA_OUT}/ExpansionPack.bag
      COMMENT "Drawing the Journey's layouts into layout-preview/")
    add_custom_target(layout_preview ALL DEPENDS ${TESSARK_LAYOUT_SHEETS})
    add_dependencies(layout_preview game_art game_fonts)
  endif()
endif()
