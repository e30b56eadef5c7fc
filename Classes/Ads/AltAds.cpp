/*
 * Drives the banner. initWithFrame requests the configuration; configurationArrived stores the
 * order and interval and calls startMyOwnAds, which makes the ad node once and starts RefreshAd.
 * Each refresh loads the ad page unless a load is in flight, then re-arms a single one-shot timer
 * that refreshes again until stopAdTimers or the refresh cap. A page goes through AdPage::parse
 * and its same-host picture through a size-capped download and decode; the result replaces the
 * previous sprite. Each callback zeroes its request or timer id first, so a non-zero id always
 * means work in flight that cancelAll can cancel.
 */
#include "AltAds.h"

#include <algorithm>
#include <cctype>

#include "AdConfigReply.h"
#include "AdPage.h"
#include "Services/GameServices.h"
#include "ZTSprite.h"
#include "ZTTexture2D.h"
#include "ZTTouchDispatcher.h"
#include "ZapnikBuildSettings.h"
#include "platform/ImageCodec.h"

namespace {

// Both paths are appended to server_, the scheme and host given at creation.
constexpr const char* kConfigPath = "/ads/whichad_categories_zapnik2.php";
constexpr const char* kPagePath = "/ads/categories_zapnik2.php";

platform::URLLoader& loader() { return platform::URLLoader::shared(); }

std::string lowered(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// `url` lies under `base` (scheme and host): the base is followed by a path, query, port or
// nothing, so "https://ads.example.com.other.net" is not under "https://ads.example.com".
bool isUnder(const std::string& url, const std::string& base)
{
    // Compares the prefix case-insensitively. A url shorter than the base gives a shorter substr
    // and never matches, so url[base.size()] below is in range.
    if (base.empty() || lowered(url.substr(0, base.size())) != lowered(base)) return false;
    return url.size() == base.size() || std::string_view("/?#:").find(url[base.size()]) != std::string_view::npos;
}

// The link's host is the domain or one of its subdomains.
bool isInDomain(const std::string& url, const std::string& domain)
{
    platform::URLParts parts;
    if (domain.empty() || !platform::parseURL(url, parts)) return false;
    const std::string d = lowered(domain);
    // For the domain "example.com", the host "news.example.com" matches because a '.' comes before
    // the suffix, while "badexample.com" does not.
    return parts.host == d ||
           (parts.host.size() > d.size() && parts.host.compare(parts.host.size() - d.size(), d.size(), d) == 0 &&
            parts.host[parts.host.size() - d.size() - 1] == '.');
}

// Function-local statics, filled from the build settings on first use; setGameServer overwrites
// them for every later caller.
std::string& serverSetting()
{
    static std::string server(zapnik::build::kAdServer);
    return server;
}

std::string& domainSetting()
{
    static std::string domain(zapnik::build::kAdNetworkDomain);
    return domain;
}

}  // namespace

const std::string& AltAds::gameServer() { return serverSetting(); }
const std::string& AltAds::gameNetworkDomain() { return domainSetting(); }

void AltAds::setGameServer(const std::string& server, const std::string& networkDomain)
{
    serverSetting() = server;
    domainSetting() = networkDomain;
}

AltAds* AltAds::viewWithFrame(CGRect frame, ZTNode* parent, const std::string& server, const std::string& networkDomain)
{
    return ztCreate<AltAds>(&AltAds::initWithFrame, frame, parent, server, networkDomain);
}

bool AltAds::initWithFrame(CGRect frame, ZTNode* parent, const std::string& server, const std::string& networkDomain)
{
    // The black backing shows until the first ad arrives.
    if (!initWithColor({0, 0, 0, 255}, frame.size.width, frame.size.height)) return false;
    setPosition(frame.origin);
    server_ = server;
    networkDomain_ = networkDomain;
    refreshRateCount = 0;
    AddedAlready = false;
    isTouchEnabled_ = true;
    // The callback zeroes the id before handling the result, so configurationArrived runs with no
    // configuration request on record. The destructor's cancelAll cancels it if it is still
    // pending.
    configRequest_ = loader().load(server_ + kConfigPath, [this](const platform::URLResult& result) {
        configRequest_ = 0;
        configurationArrived(result);
    });
    if (parent) parent->addChild(this);
    return true;
}

AltAds::~AltAds() { cancelAll(); }

void AltAds::cancelAll()
{
    if (AdTimer) platform::RunLoop::main().removeTimer(AdTimer);
    AdTimer = 0;
    // Each non-zero request id is cancelled, and all three are zeroed.
    for (auto* request : {&configRequest_, &pageRequest_, &pictureRequest_}) {
        if (*request) loader().cancel(*request);
        *request = 0;
    }
}

void AltAds::cleanup()
{
    // The downloads and timer are cancelled before the base layer cleans up.
    cancelAll();
    ZTColorLayer::cleanup();
}

void AltAds::configurationArrived(const platform::URLResult& result)
{
    // A failed download keeps the member defaults, order {2, 2, 2} and 30 seconds, and still
    // starts the ads through IncrementCurrentAdAndTryNext.
    if (!result.ok) {
        ztLog("Download failed: %s", result.error.c_str());
        IncrementCurrentAdAndTryNext();
        return;
    }
    ztLog("downloadDidFinish");
    // A short or empty body also yields the defaults, because AdConfigReply::parse keeps them.
    const AdConfigReply reply = AdConfigReply::parse(result.body.data(), result.body.size());
    std::copy(std::begin(reply.order), std::end(reply.order), AdsArray);
    refreshRate = reply.refreshRate;
    CurrentAd = 0;
    ztLog("Order is %d, %d, %d", AdsArray[0], AdsArray[1], AdsArray[2]);
    startMyOwnAds();
}

void AltAds::IncrementCurrentAdAndTryNext()
{
    ztLog("Ad failed to load, trying next, current index is %d", CurrentAd);
    // Clamped at 2, so repeated failures stay on the last entry.
    CurrentAd = std::min(CurrentAd + 1, 2);
    ztLog("Creating my own now");
    startMyOwnAds();
}

void AltAds::startAdmob() { startMyOwnAds(); }

void AltAds::startMyOwnAds()
{
    ztLog("Starting myOwn");
    // The ad node is made only once. adView_ holds the retained reference, and AdView is the plain
    // pointer used to add children.
    if (!adView_) {
        adView_ = Ref<ZTNode>(ZTNode::node(), kZTRetain);
        adView_->setContentSize(contentSize());
        AdView = adView_.get();
    }
    // AdSet 2 marks the view as configured, which RefreshAd requires before it loads a page.
    AdSet = 2;
    // Stopped before the reply came (the game went to the armory): the resume starts refreshing.
    if (!adTimerShouldStop) RefreshAd();
}

bool AltAds::loading() const { return pageRequest_ != 0 || pictureRequest_ != 0; }

bool AltAds::timerPending() const { return AdTimer != 0 && platform::RunLoop::main().hasTimer(AdTimer); }

void AltAds::RefreshAd()
{
    // The count rises before the test: calls 1 to 9 run, and the 10th returns without re-arming
    // the timer, which ends the loop until stopAdTimers resets the count.
    if (++refreshRateCount > kMaxRefreshes) return;
    // While a page or picture is still loading, no new page is requested, but the timer is still
    // re-armed below.
    if (AdSet == 2 && !loading()) loadPage(server_ + kPagePath);
    adTimerShouldStop = false;
    // One pending refresh at a time, whoever asks.
    if (AdTimer) platform::RunLoop::main().removeTimer(AdTimer);
    AdTimer = platform::RunLoop::main().addTimer(refreshRate, false, [this] {
        // Zeroed before AdTimerExpired, so the RefreshAd it calls finds no timer of its own to
        // remove.
        AdTimer = 0;
        AdTimerExpired();
    });
}

void AltAds::AdTimerExpired()
{
    if (!adTimerShouldStop) RefreshAd();
}

void AltAds::stopAdTimers()
{
    ztLog("Stopping ad loops");
    // Resetting the count gives the next start or resume nine more refreshes.
    refreshRateCount = 0;
    adTimerShouldStop = true;
    if (AdTimer) platform::RunLoop::main().removeTimer(AdTimer);
    AdTimer = 0;
}

void AltAds::loadPage(const std::string& url)
{
    // A new page replaces any page or picture still in flight, so only the latest page's picture
    // can arrive.
    if (pageRequest_) loader().cancel(pageRequest_);
    if (pictureRequest_) loader().cancel(pictureRequest_);
    pictureRequest_ = 0;
    loadAdInFrame = true;
    // Counted for every request, including pages loaded from a tap.
    ++pagesRequested_;
    pageRequest_ = loader().load(url, [this](const platform::URLResult& result) {
        pageRequest_ = 0;
        pageArrived(result);
    });
}

void AltAds::pageFailed(const std::string& why)
{
    loadAdInFrame = false;
    ztLog("AltAds did fail to fetch ad: %s", why.c_str());
}

void AltAds::pageArrived(const platform::URLResult& result)
{
    // Every failure goes through pageFailed, which only logs and clears loadAdInFrame; the current
    // picture stays on screen.
    if (!result.ok) return pageFailed(result.error);
    std::string error;
    const auto page = AdPage::parse(std::string_view(reinterpret_cast<const char*>(result.body.data()), result.body.size()),
                                    &error);
    if (!page) return pageFailed(error);
    // A link of a scheme the resolver does not know is kept as written, for the tap to refuse.
    std::string link = platform::resolveURL(result.url, page->link);
    if (link.empty()) link = page->link;
    const std::string picture = platform::resolveURL(result.url, page->picture);
    if (picture.empty()) return pageFailed("the picture's address is not a URL");
    // The picture must come from the page's own host.
    if (!platform::sameHost(picture, result.url)) return pageFailed("the picture comes from another host");
    // The link is captured by value for the callback. kMaxPictureBytes is passed to the loader as
    // the download's size limit.
    pictureRequest_ = loader().load(
        picture,
        [this, link](const platform::URLResult& pictureResult) {
            pictureRequest_ = 0;
            pictureArrived(pictureResult, link);
        },
        kMaxPictureBytes);
}

void AltAds::pictureArrived(const platform::URLResult& result, const std::string& link)
{
    if (!result.ok) return pageFailed("picture: " + result.error);
    std::string error;
    // Refused from its header when larger, so a small file declaring a huge picture costs nothing.
    const auto image = platform::decodeImageData(result.body.data(), result.body.size(), &error,
                                                 {kMaxPictureWidth, kMaxPictureHeight});
    if (!image) return pageFailed("picture: " + error);
    // Pictures keep their full colour, whatever format the game has set for its own.
    const ZTTexture2DPixelFormat format = ZTTexture2D::defaultAlphaPixelFormat();
    ZTTexture2D::setDefaultAlphaPixelFormat(kZTPixelFormatRGBA8888);
    Ref<ZTTexture2D> texture(new ZTTexture2D, kZTAdopt);
    const bool made = texture->initWithImage(image.get());
    // Restored before `made` is checked, so the game's format comes back whether or not the
    // texture was made.
    ZTTexture2D::setDefaultAlphaPixelFormat(format);
    if (!made) return pageFailed("the picture cannot become a texture");
    ZTSprite* sprite = ZTSprite::spriteWithTexture(texture.get());
    if (!sprite) return pageFailed("the picture cannot be shown");
    // Top-left in the banner; a picture drawn for twice the points is shown at half its size.
    const CGSize size = contentSize();
    sprite->setAnchorPoint({0, 1});
    sprite->setPosition({0, size.height});
    // Never enlarges. A 640×100 picture in a 320×50 banner gives min(1, 0.5, 0.5) = 0.5.
    sprite->setScale(std::min({1.0f, size.width / float(image->width()), size.height / float(image->height())}));
    // The old sprite leaves the tree before the new one is added, so picture_ always points at the
    // child now shown.
    if (picture_) picture_->removeFromParentAndCleanup(true);
    AdView->addChild(sprite);
    picture_ = sprite;
    adLink_ = link;
    loadAdInFrame = false;
    ++adsShown_;
    ztLog("AltAds received an ad");
    // AdView joins the banner only on the first success, so until then the black backing shows.
    if (!AddedAlready) {
        addChild(AdView);
        AddedAlready = true;
    }
}

bool AltAds::shouldStartLoad(const std::string& url)
{
    // An empty url is allowed, though the tap path never passes one.
    if (url.empty()) return true;
    if (isUnder(url, server_) || isInDomain(url, networkDomain_)) return true;
    // Any "about" link, such as "about:blank", is refused inside the banner and is not opened
    // elsewhere.
    if (url.compare(0, 5, "about") == 0) {
        ztLog("AltAds: refused %s", url.substr(0, 200).c_str());
        return false;
    }
    platform::URLParts parts;
    // Other http and https links go to the system browser and stay out of the banner. Any other
    // scheme, such as "tel:", is refused, with the log line cut to 200 characters.
    if (platform::parseURL(url, parts) && (parts.scheme == "http" || parts.scheme == "https")) {
        GameServices::shared().openURL(url);
        return false;
    }
    ztLog("AltAds: refused a link that is not a web link: %s", url.substr(0, 200).c_str());
    return false;
}

void AltAds::registerWithTouchDispatcher()
{
    ZTTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool AltAds::containsPoint(ZTTouch* touch)
{
    // A tap on the banner counts only when every ancestor is visible.
    for (ZTNode* node = this; node; node = node->parent())
        if (!node->visible()) return false;
    const CGPoint p = convertTouchToNodeSpace(touch);
    const CGSize size = contentSize();
    // Half-open bounds in node space: x in [0, width) and y in [0, height).
    return p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
}

// Claims the touch only inside the banner; ztTouchEnded checks again, so a finger lifted outside
// does nothing.
bool AltAds::ztTouchBegan(ZTTouch* touch, ZTEvent*) { return containsPoint(touch); }

void AltAds::ztTouchEnded(ZTTouch* touch, ZTEvent*)
{
    if (!containsPoint(touch)) return;
    ztLog("Clicked");
    // An allowed link is loaded as the next ad page through loadPage and must parse as one.
    if (!adLink_.empty() && shouldStartLoad(adLink_)) loadPage(adLink_);
}
