// Program entry.
#include <cstdio>

#include "ZTArray.h"
#include "ZTAutoreleasePool.h"

int main()
{
    ZTAutoreleasePool pool;
    ZTArray* array = ZTArray::array();
    std::printf("Zapnik engine demo: %s\n", array->description().c_str());
    return 0;
}
