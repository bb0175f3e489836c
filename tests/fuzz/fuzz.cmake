# libFuzzer targets for every reader of stored or outside data. Built only with Clang and
# -DSIDESTREET_FUZZ=ON (scripts/test.sh does so in build/fuzz); each links just the reader's
# own sources. See docs/fuzzing.md.
set(FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)

function(sidestreet_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${FUZZ_DIR}/${name}.cpp ${F_SOURCES})
  sidestreet_target(${name})
  target_link_libraries(${name} PRIVATE ${F_LIBS} nlohmann_json::nlohmann_json)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endfunction()

add_custom_target(fuzzers)
# Readers without a World: their sources alone plus the log.
set(FUZZ_CORE ${CMAKE_SOURCE_DIR}/engine/core/log.cpp ${CMAKE_SOURCE_DIR}/engine/core/json_number.cpp)
sidestreet_fuzzer(save_record_fuzz SOURCES ${CMAKE_SOURCE_DIR}/game/core/SaveFileCodec.cpp)
sidestreet_fuzzer(garage_files_fuzz SOURCES ${CMAKE_SOURCE_DIR}/game/garage/CarDataFile.cpp ${FUZZ_CORE})
# Readers that live in the engine libraries.
sidestreet_fuzzer(prefs_fuzz LIBS sidestreet_engine)
sidestreet_fuzzer(asset_json_fuzz LIBS sidestreet_engine)
sidestreet_fuzzer(input_script_fuzz LIBS sidestreet_input)
sidestreet_fuzzer(sim_settings_fuzz LIBS sidestreet_sdk)
