// The lifetime totals kept in the settings: aliens, talking aliens and meteors destroyed over
// every game played. A game adds its counters once, when it ends or is given up.
#pragma once

// Adds the current game's counters to the stored totals (flushed) and zeroes the counters,
// so the same game is never counted twice.
void addGameToLifetimeTotals();
