# The unit and scene suites in the web build: compiled to WebAssembly and run by ctest under node
# (scripts/web-test), so the engine and the game are tested as the page runs them (32-bit
# pointers and size_t, the web's libc and libc++, no threads).
#
# Node gives a test the machine's real files (NODERAWFS: fixtures, content, temporary folders)
# but has no fork, no other programs to start, no window or GL context and no sound device. What
# needs those is left out here, in one place, with the reason; everything else runs.

# ctest and the test discovery start each test through node. emcmake's emulator line asks for
# node's experimental threads, which node 20 refuses; emcc's output of this version runs on node
# 18 and later only without node's own fetch.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 node)
set(CMAKE_CROSSCOMPILING_EMULATOR ${node} --no-experimental-fetch)
# The engine and the game are the page's own objects (optimised as the page is); the test code
# around them is compiled and linked at -O1, which takes the suites' build about 45 % less
# processor time than the page's -O3.
set(SKYVOLLEY_NODE_DIR ${CMAKE_CURRENT_LIST_DIR})

# The page finds its font among its packed files; the tests find the same file on the machine.
# Compiled once, with the renderer's headers, and put into every suite (a suite that draws no
# text leaves it unused).
add_library(skyvolley_node_font OBJECT ${SKYVOLLEY_NODE_DIR}/node_font_file.cpp)
target_link_libraries(skyvolley_node_font PRIVATE skyvolley_options eng_render)
target_compile_definitions(skyvolley_node_font PRIVATE
  SKYVOLLEY_NODE_FONT_FILE="${SKYVOLLEY_FONT_FILE}")

# skyvolley_node_test(NAME OUT_VAR): builds the suite NAME to run under node; OUT_VAR gets the
# discovery options that leave out its tests listed below.
function(skyvolley_node_test name out_var)
  target_compile_options(${name} PRIVATE -O1)
  # node_dup.js mends dup() and dup2(), which gtest's capture of stdout and stderr needs.
  target_link_options(${name} PRIVATE -O1 -sENVIRONMENT=node -sNODERAWFS=1
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 "SHELL:--js-library ${SKYVOLLEY_NODE_DIR}/node_dup.js")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${SKYVOLLEY_NODE_DIR}/node_dup.js)
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:skyvolley_node_font>)
  set(${out_var} "" PARENT_SCOPE)
  if(DEFINED SKYVOLLEY_NODE_LEFT_OUT_${name})
    list(JOIN SKYVOLLEY_NODE_LEFT_OUT_${name} ":" left_out)
    set(${out_var} TEST_FILTER "-${left_out}" PARENT_SCOPE)
  endif()
endfunction()

# Whole suites left out.
set(SKYVOLLEY_NODE_LEFT_OUT_SUITES
  jni_tests              # a Java VM drives the JNI code, which the web build does not have
  fuzz_regression_tests  # replays the fuzz targets, which are built for the desktop only
  app_process_tests      # starts the desktop program itself, several at once
)

# Single tests left out of a suite that runs: gtest filter patterns, per suite, grouped by what
# node or the web build lacks.
#
# - fork: a forked child (another process on the store, a locale read once per process, a user
#   that file modes bind); node has no fork.
# - threads: a second thread or a worker held mid-load; the web build has no threads and runs
#   background work inline, when its result is first asked for (engine/core/worker_launch.h).
# - files: node has no FIFOs (mkfifo makes a plain file), no terminal to ask about, and this
#   emscripten makes no hard links (link() fails with EMLINK).
# - devices: the sound device, the gamepad and the vibrator are the browser's, which node has not.
# - gl: node has no GL, so the headless display draws with SDL's software renderer; a reference
#   picture drawn through GL differs at edges (the desktop build with SDL_RENDER_DRIVER=software
#   shows the same difference). Probes of a few pixels pass either way and run.
set(SKYVOLLEY_NODE_LEFT_OUT_prefs_tests
  PrefsFile.EveryWriteIsOnDiskWithoutAClose                 # fork
  PrefsFile.TwoProcessesWritingAtOnceLoseNothing            # fork
  PrefsTransaction.TwoProcessesAddingAtOnceLoseNoAddition   # fork
  PrefsTransaction.ProcessesOpeningOneNewStoreAtOnceAllKeepIt  # fork
  Places/PrefsReadOnly.*                                    # fork (an unprivileged user)
)
set(SKYVOLLEY_NODE_LEFT_OUT_core_tests
  SceneLoad.AScenePreparedAheadIsReadOnceAndLandsOnTheSameFrameAsAnyLoad  # threads
)
set(SKYVOLLEY_NODE_LEFT_OUT_content_tests
  Template.ThreadsLoadingTheSameTemplateShareOneCopy        # threads
)
set(SKYVOLLEY_NODE_LEFT_OUT_audio_tests
  AudioTest.HeadlessMixerPlaysAndCountsByClipName           # devices (sound)
  AudioTest.ADeferredDeviceOpensWhenAskedAndCountsPlaysBefore  # devices (sound)
)
set(SKYVOLLEY_NODE_LEFT_OUT_platform_tests
  PlatformServices.VibrationWithNoDeviceIsALoggedNoOp       # devices (the browser vibrates)
)
set(SKYVOLLEY_NODE_LEFT_OUT_render_scene_tests
  KeptFrame.*                                               # gl (only a GL renderer keeps the field)
  SpriteTexturesTest.PixelsMadeAheadAreWhatTheFirstDrawTakesAndAreNotMadeAgain  # threads (made ahead on a worker)
)
set(SKYVOLLEY_NODE_LEFT_OUT_ui_tests
  AtlasPixels.AFrameLooksAsItDidWithATexturePerPicture      # gl (a reference picture)
)
set(SKYVOLLEY_NODE_LEFT_OUT_game_unit_tests
  CompactNumber.EnvironmentLocaleGivesItsSeparatorWhole     # fork (a locale)
  SceneSwitch.ReadsTheSceneInThePausesLastSecondAndReplacesTheBootSceneAfterIt  # threads
)
set(SKYVOLLEY_NODE_LEFT_OUT_ads_unit_tests
  AdsHandler.TheRewardDoublesTheCashAnotherGameJustPaidIn   # threads (another game)
)
set(SKYVOLLEY_NODE_LEFT_OUT_progression_scene_tests
  UpgradeShop.ABuyPricesTheLevelAndTakesTheCashStoredWhenItIsMade  # threads (another game)
  UpgradeShop.LabelsWriteTheUsersDecimalSeparator           # fork (a locale)
)
set(SKYVOLLEY_NODE_LEFT_OUT_app_tests
  InputScript.OnlyRegularFilesOfSensibleSizeAreRead         # files (a FIFO)
  EventLog.ATerminalIsWrittenAndAFailedWriteIsKept          # files (a terminal)
  EventLog.WhatIsNeitherARegularFileNorATerminalIsRefusedWithoutWaiting  # files (a FIFO)
)
set(SKYVOLLEY_NODE_LEFT_OUT_app_run_tests
  OutputFiles.AHardLinkToTheStoreIsRefusedAndLeftAlone      # files (a hard link)
  OutputFiles.AFifo*                                        # files (a FIFO)
  Pad.*                                                     # devices (gamepad)
)
