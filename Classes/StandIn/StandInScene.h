// A plain screen standing in for one not built yet: a line of text over black, and an action
// run once on the first tap.
#pragma once

#include <functional>
#include <string>

class ZTScene;

ZTScene* standInScene(const std::string& text, std::function<void()> onTap);
