/*
 * The social-gaming client calls these as its dashboard opens and closes, to stop and then restart
 * the director.
 */
#include "SampleHubDelegate.h"

#include "ZTDirector.h"

void SampleHubDelegate::dashboardDidAppear()
{
    ZTDirector* director = ZTDirector::sharedDirector();
    // Pausing stops the scheduled ticks and stopAnimation stops the frames; dashboardDidDisappear
    // undoes both in reverse order.
    director->pause();
    director->stopAnimation();
}

void SampleHubDelegate::dashboardDidDisappear()
{
    ZTDirector* director = ZTDirector::sharedDirector();
    director->resume();
    director->startAnimation();
}
