target_link_libraries(${target} PRIVATE zapnik_game)
