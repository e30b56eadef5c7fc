target_link_libraries(${target} PRIVATE ZestSonique)
target_compile_definitions(${target} PRIVATE ZA_TEST_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data")
