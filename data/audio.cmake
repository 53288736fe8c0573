# The game's music and sound effects, composed and synthesised by our own
# generator (tools/audiogen) into out/Data/Audio and out/Data/Audio/Music.
# They are made again only when the generator changes.
if(TARGET audiogen)
  set(TESSARK_AUDIO_FILES
    Music/the-meeting-place-loop02.ogg Music/the-meeting-place-loop03.ogg Music/the-meeting-place-30secs.ogg
    Music/under-the-bards-tree-60secsa.ogg Music/under-the-bards-tree-loop01a.ogg
    Music/under-the-bards-tree-loop02a.ogg
    Music/ireland-loop01.ogg Music/ireland-loop02.ogg Music/ireland-loop03.ogg
    Music/under-the-bards-tree-30secsa.ogg Music/under-the-bards-tree-loop05.ogg
    Music/under-the-bards-tree-loop06.ogg
    MenuTick.ogg MatchTick.ogg WrongSelection2.ogg WrongMatch.ogg BirdsChirping.ogg CLAP.ogg YouWin.ogg
    Coins.ogg Chimes.ogg Help_Screen.ogg WarningPopup.ogg)
  list(TRANSFORM TESSARK_AUDIO_FILES PREPEND ${TESSARK_DATA_OUT}/Audio/ OUTPUT_VARIABLE TESSARK_AUDIO_OUTPUTS)
  file(GLOB TESSARK_AUDIOGEN_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tools/audiogen/*.cpp ${CMAKE_SOURCE_DIR}/tools/audiogen/*.h)
  add_custom_command(
    OUTPUT ${TESSARK_AUDIO_OUTPUTS}
    COMMAND audiogen --quiet --jobs 2 ${TESSARK_DATA_OUT}
    DEPENDS audiogen ${TESSARK_AUDIOGEN_SOURCES}
    COMMENT "Composing and synthesising the music and sound effects")
  add_custom_target(game_audio DEPENDS ${TESSARK_AUDIO_OUTPUTS})
  add_dependencies(game_data game_audio)

  # The generator's command line and its same-bytes-every-run promise.
  add_test(NAME Tools.AudiogenCommandLineAndRepeatability
    COMMAND ${CMAKE_SOURCE_DIR}/tools/audiogen/audiogen_check.sh $<TARGET_FILE:audiogen>
            ${CMAKE_BINARY_DIR}/audiogen-test)
endif()
