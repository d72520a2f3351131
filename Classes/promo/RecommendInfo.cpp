#include "Classes/promo/RecommendInfo.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include "Classes/promo/DownloadClient.h"
#include "Classes/promo/NetStates.h"
#include "Classes/promo/PromoHost.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SafeFile.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/ImageProbe.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

const char* const RecommendInfo::kCacheFileName = "xml.text";
// Under the cache's name, which no downloaded picture may take.
const char* const RecommendInfo::kRefusedFileName = "xml.text.refused";

// The pictures a download's worker refused for their kind or size: the temporary file and its
// size in bytes. Written by the worker, read on the main thread once the worker has ended.
struct PictureRefusals {
    std::mutex mutex;
    std::vector<std::pair<std::string, long long>> files;
};

namespace {

const char* const kFeedPoll = "RecommendInfo.threadUpdate";
const char* const kDownloadPoll = "RecommendInfo.dowloadUpdate";
constexpr float kPollInterval = 0.1f;
constexpr size_t kRequestBuffer = 500;
constexpr size_t kMaxPictureName = 100;

void debugLog(const std::string& line) { kv::debugLog("promo", "%s", line.c_str()); }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A file name taken from outside reduced to a plain name of our choosing: only letters,
// digits, '.', '-' and '_' survive (others become '_'); hidden names, over-long names and the
// names of the game's own files (feed cache, data archives, user store) are refused ("").
std::string reducedName(const std::string& raw) {
    std::string name;
    for (unsigned char c : raw)
        name += (std::isalnum(c) || c == '.' || c == '-' || c == '_') ? static_cast<char>(c) : '_';
    const std::string l = lower(name);
    if (name.empty() || name.size() > kMaxPictureName || name[0] == '.' || startsWith(l, "xml.text") ||
        startsWith(l, "gamedata") || startsWith(l, "userdefault") || endsWith(l, ".xml"))
        return "";
    return name;
}

kv::Scheduler* scheduler() { return kv::Director::getInstance()->getScheduler(); }

// Failed addresses of the process and when each may be asked for again (wall-clock seconds).
// Both tables live for the whole process: a feed released late on the way out still finds them.
struct Retry {
    int failures = 0;
    time_t notBefore = 0;
};
std::map<std::string, Retry>& retries() {
    static auto* r = new std::map<std::string, Retry>();
    return *r;
}
// Local picture files being downloaded by some feed right now.
std::set<std::string>& picturesInFlight() {
    static auto* s = new std::set<std::string>();
    return *s;
}

void noteFailure(const std::string& key) {
    Retry& r = retries()[key];
    const long delay =
        std::min(RecommendInfo::kLongestRetryDelay, RecommendInfo::kFirstRetryDelay << std::min(r.failures, 20));
    ++r.failures;
    r.notBefore = kv::Clock::now() + delay;
}

void noteSuccess(const std::string& key) { retries().erase(key); }

// The feed is retried by its address without the query (which carries the time).
std::string feedKey(const std::string& url) { return url.substr(0, url.find('?')); }

// Runs on a download worker: the picture must decode whole within the size limits.
bool acceptPicture(const std::string& file) {
    const bool ok = kv::ImageProbe::decodes(file, RecommendInfo::kMaxPictureSide, RecommendInfo::kMaxPictureSide,
                                            RecommendInfo::kMaxPicturePixels);
    kv::ImageProbe::releaseThreadState();
    return ok;
}

long long fileBytes(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// The last refused picture: "<bytes> <address>" on one line ({"", 0} when none).
std::pair<std::string, long long> readRefused(const std::string& path) {
    std::string text;
    if (kv::SafeFile::readFile(path, text, 16 * 1024) != kv::SafeFile::Status::Ok) return {"", 0};
    const size_t space = text.find(' ');
    if (space == std::string::npos) return {"", 0};
    const long long bytes = std::atoll(text.substr(0, space).c_str());
    return {trim(text.substr(space + 1)), bytes};
}

}  // namespace

long RecommendInfo::retryDelayFor(const std::string& url) {
    auto it = retries().find(url);
    if (it == retries().end()) return 0;
    const time_t now = kv::Clock::now();
    // A clock set back by more than the longest pause does not hold a picture back for days.
    if (it->second.notBefore <= now || it->second.notBefore - now > kLongestRetryDelay) return 0;
    return static_cast<long>(it->second.notBefore - now);
}

void RecommendInfo::resetRetries() {
    retries().clear();
    picturesInFlight().clear();
}

RecommendInfo* RecommendInfo::create() {
    RecommendInfo* info = new (std::nothrow) RecommendInfo();
    if (info) info->autorelease();
    return info;
}

RecommendInfo::~RecommendInfo() {
    cancelTransfers();
    KV_SAFE_RELEASE_NULL(infoDict);
}

void RecommendInfo::cancelTransfers() {
    if (kv::Director* director = kv::Director::peekInstance()) {
        director->getScheduler()->unschedule(kFeedPoll, this);
        director->getScheduler()->unschedule(kDownloadPoll, this);
    }
    // cancel() returns at once and no callback into this object follows it.
    if (feedClient) {
        feedClient->cancel();
        feedClient->release();
        feedClient = nullptr;
        isLoadingFeed = false;
    }
    if (imageClient) {
        imageClient->cancel();
        imageClient->release();
        imageClient = nullptr;
        isDownloadingImages = false;
    }
    releasePendingPictures();
}

void RecommendInfo::releasePendingPictures() {
    for (const std::string& file : pendingPictures) picturesInFlight().erase(file);
    pendingPictures.clear();
}

void RecommendInfo::setInfoDict(kv::Dictionary* dict) {
    if (dict == infoDict) return;
    KV_SAFE_RETAIN(dict);
    KV_SAFE_RELEASE_NULL(infoDict);
    infoDict = dict;
}

// Request -----------------------------------------------------------------------------------

void RecommendInfo::requestRecommendInfo() {
    const PromoHost& host = PromoHost::shared();
    if (!host.getNetStates()->getisInternetConnected()) return;
    std::string base = kv::Settings::shared().get("recommend_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return;  // no recommendation server configured: stay quiet

    char address[kRequestBuffer];
    const int n =
        std::snprintf(address, sizeof address,
                      "%s/AdvertiseInterface/request?a=284&wh=480_80&p=%s&o=%s&m=live&c=%s&l=%s"
                      "&w=480&h=80&n=%d&v=1.0.0.0&v2=%s&t=%u",
                      base.c_str(), "android", host.getUUID().c_str(), host.getCountry().c_str(),
                      host.getLanguage().c_str(), host.getNetType(),
                      kv::queryValue(host.getCurrentAppVersion()).c_str(), static_cast<unsigned>(kv::Clock::now()));
    if (n < 0 || static_cast<size_t>(n) >= sizeof address) {
        debugLog("recommendation address too long, request skipped");
        return;
    }
    requestJSONData(address);
    debugLog(std::string("+++++++++++++ recommend_url is ") + address);
}

void RecommendInfo::requestJSONData(const std::string& url) {
    // A fetch still running, or finished but not yet collected, keeps the feed busy.
    if (isLoadingFeed.load() || feedClient) return;
    isLoadingFeed = true;

    if (isNeedUpdateJSONDataFile()) {
        const std::string text = getJSONDataFromFile();
        tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
        doc.Parse(text.data(), text.size());
        if (isFeedDocument(&doc)) {
            // A cache hit ends the load at once, so later requests and picture downloads of
            // this object are served and reported normally.
            isLoadingFeed = false;
            createRecommendInfo(&doc);
            return;
        }
        // Not a feed (an error page kept by an older version): dropped, the server is asked.
        std::remove(cacheFilePath().c_str());
    }
    if (url.empty() || retryDelayFor(feedKey(url)) > 0) {
        isLoadingFeed = false;
        return;
    }
    scheduler()->schedule([this](float dt) { threadUpdate(dt); }, this, kPollInterval, false, kFeedPoll);
    DownloadClient* client = DownloadClient::loadJSON(url.c_str(), this, &RecommendInfo::JSONdataArrived);
    if (!client) {
        scheduler()->unschedule(kFeedPoll, this);
        isLoadingFeed = false;
        return;
    }
    client->retain();
    feedClient = client;
}

void RecommendInfo::JSONdataArrived() { isLoadingFeed = false; }

void RecommendInfo::threadUpdate(float) {
    if (isLoadingFeed.load() || isDownloadingImages.load() || !feedClient) return;
    DownloadClient* client = feedClient;
    feedClient = nullptr;
    scheduler()->unschedule(kFeedPoll, this);

    tinyxml2::XMLDocument* doc = client->getResultJSON();
    const long status = client->getResultStatus();
    if (doc) {
        tinyxml2::XMLPrinter line(nullptr, true);
        doc->Print(&line);
        debugLog("feed (" + std::to_string(status) + "): " + line.CStr());
    }
    // Only a successful answer that is a feed is kept and offered; anything else (an error
    // page, a broken or empty answer) leaves the cache and the current offer as they were.
    if (status >= 200 && status < 300 && isFeedDocument(doc)) {
        noteSuccess(feedKey(client->getRequestURL()));
        tinyxml2::XMLPrinter printer;
        doc->Print(&printer);
        saveJSONDataToFile(printer.CStr());
        createRecommendInfo(doc);
    } else {
        noteFailure(feedKey(client->getRequestURL()));
        std::printf("[promo] no usable feed (status %ld), asked again in %ld s\n", status,
                    retryDelayFor(feedKey(client->getRequestURL())));
    }
    client->release();
}

bool RecommendInfo::isFeedDocument(tinyxml2::XMLDocument* doc) {
    return doc && doc->RootElement() && !getStringForKey("clickurl", doc).empty() &&
           !getStringForKey("imageurl", doc).empty();
}

bool RecommendInfo::isUsablePicture(const std::string& path) {
    return kv::ImageProbe::looksComplete(path, kMaxPictureSide, kMaxPictureSide, kMaxPicturePixels);
}

std::string RecommendInfo::refusedFilePath() const { return PromoHost::shared().getWritableDir() + kRefusedFileName; }

// Offer --------------------------------------------------------------------------------------

std::string RecommendInfo::getStringForKey(const char* key, tinyxml2::XMLDocument* doc) {
    if (!key || !doc || !doc->RootElement()) return "";
    const tinyxml2::XMLElement* e = doc->RootElement()->FirstChildElement(key);
    const char* text = e ? e->GetText() : nullptr;
    return text ? trim(text) : "";
}

std::string RecommendInfo::safePictureName(const std::string& imageurl) {
    // The path of the address only: a query or fragment is not part of the file name.
    const std::string path = imageurl.substr(0, imageurl.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "";
    return reducedName(path.substr(slash + 1));
}

void RecommendInfo::createRecommendInfo(tinyxml2::XMLDocument* doc) {
    if (!doc) return;
    kv::Dictionary* info = kv::Dictionary::create();
    kv::Array* apps = kv::Array::create();
    kv::Dictionary* app = kv::Dictionary::create();
    const std::string click = getStringForKey("clickurl", doc);
    const std::string image = getStringForKey("imageurl", doc);
    app->setObject(kv::String::create(click), "clickurl");
    app->setObject(kv::String::create(image), "imageurl");
    const std::string name = safePictureName(image);
    if (!name.empty()) app->setObject(kv::String::create(PromoHost::shared().getWritableDir() + name), "iconName");

    if (click.empty() || image.empty()) {
        setInfoDict(nullptr);
        return;
    }
    apps->addObject(app);
    info->setObject(apps, "apps");
    setInfoDict(info);
    if (delegate) delegate->recommendInfoRequestSucess(infoDict);
}

// Picture ------------------------------------------------------------------------------------

void RecommendInfo::requestCheckRecommendInfo(kv::Dictionary* app) {
    if (!app) return;
    if (!PromoHost::shared().getNetStates()->getisInternetConnected()) return;
    const std::string icon = app->valueForKey("iconName")->str();
    if (icon.empty()) return;  // the address gave no usable file name: nothing to fetch into
    // A picture refused for its kind or size is not fetched again while the feed names it.
    const std::string imageurl = app->valueForKey("imageurl")->str();
    const auto refused = readRefused(refusedFilePath());
    if (!refused.first.empty()) {
        if (refused.first == imageurl) {
            debugLog("picture refused before (" + std::to_string(refused.second) + " bytes), not fetched: " + imageurl);
            return;
        }
        kv::SafeFile::removeRegular(refusedFilePath());  // the feed names another picture
    }
    if (isExistFile(icon.c_str()) && !isUsablePicture(icon)) {
        // Cut short, too large or not a picture at all: never shown, fetched again.
        std::printf("[promo] unusable picture deleted: %s\n", icon.c_str());
        std::remove(icon.c_str());
    }
    if (!isExistFile(icon.c_str())) {
        kv::Dictionary* request = kv::Dictionary::create();
        request->setObject(kv::String::create(icon), "filename");
        request->setObject(kv::String::create(app->valueForKey("imageurl")->str()), "url");
        downloadImagefile(kv::Array::create({request}));
        return;
    }
    if (delegate) delegate->recommendInfoCheckSucess(nullptr);
}

bool RecommendInfo::isSafePicturePath(const std::string& path) const {
    const std::string dir = PromoHost::shared().getWritableDir();
    if (!startsWith(path, dir)) return false;
    const std::string name = path.substr(dir.size());
    return !name.empty() && reducedName(name) == name;
}

void RecommendInfo::downloadImagefile(kv::Array* list) {
    if (!list) return;
    DownloadClient::FileList pairs;
    for (unsigned i = 0; i < list->count(); ++i) {
        auto* request = dynamic_cast<kv::Dictionary*>(list->objectAtIndex(i));
        if (!request) break;
        const std::string url = request->valueForKey("url")->str();
        const std::string file = request->valueForKey("filename")->str();
        if (!isSafePicturePath(file)) {
            debugLog("picture not saved outside the download folder: " + file);
            continue;
        }
        // Held back after failures, or already on its way for another banner.
        if (retryDelayFor(url) > 0 || picturesInFlight().count(file)) continue;
        pairs.emplace_back(url, file);
    }
    if (pairs.empty() || isDownloadingImages.load() || imageClient) return;

    isDownloadingImages = true;
    scheduler()->schedule([this](float dt) { dowloadUpdate(dt); }, this, kPollInterval, false, kDownloadPoll);
    auto refusedHere = std::make_shared<PictureRefusals>();
    auto check = [refusedHere](const std::string& file) {
        if (acceptPicture(file)) return true;
        // Not a picture of a kind we show, or too large: remembered. A picture of the right kind
        // and size that is cut short or damaged is only a failed download, asked for again.
        const kv::ImageProbe::Header h = kv::ImageProbe::readHeader(file);
        if (!kv::ImageProbe::fits(h, kMaxPictureSide, kMaxPictureSide, kMaxPicturePixels)) {
            std::lock_guard<std::mutex> lock(refusedHere->mutex);
            refusedHere->files.emplace_back(file, fileBytes(file));
        }
        return false;
    };
    DownloadClient* client = DownloadClient::downloadFileList(pairs, check, [this] { dataArrived(); });
    if (!client) {
        scheduler()->unschedule(kDownloadPoll, this);
        isDownloadingImages = false;
        return;
    }
    client->retain();
    imageClient = client;
    refusals = refusedHere;
    pendingUrls.clear();
    pendingPictures.clear();
    for (const auto& pair : pairs) {
        pendingUrls.push_back(pair.first);
        pendingPictures.push_back(pair.second);
        picturesInFlight().insert(pair.second);
    }
    ++downloadCount;
}

void RecommendInfo::dataArrived() { isDownloadingImages = false; }

void RecommendInfo::dowloadUpdate(float) {
    if (isLoadingFeed.load() || isDownloadingImages.load() || !imageClient) return;
    DownloadClient* client = imageClient;
    imageClient = nullptr;
    scheduler()->unschedule(kDownloadPoll, this);

    const bool ended = client->getResultDownload();
    // A failed picture leaves no file behind (the client deletes it) and is held back for a
    // while before it is asked for again.
    const std::vector<bool>& results = client->getDownloadResults();
    bool installed = false;
    for (size_t i = 0; i < pendingUrls.size(); ++i) {
        const bool ok = i < results.size() && results[i];
        // Refused for its kind or size (the worker wrote its temporary file beside the picture's):
        // remembered, so the same picture is not fetched again.
        long long refusedBytes = -1;
        if (!ok && refusals) {
            std::lock_guard<std::mutex> lock(refusals->mutex);
            for (const auto& [file, bytes] : refusals->files)
                if (startsWith(file, pendingPictures[i] + ".")) refusedBytes = bytes;
        }
        if (ok) {
            noteSuccess(pendingUrls[i]);
            installed = true;
        } else if (refusedBytes >= 0) {
            const std::string line = std::to_string(refusedBytes) + " " + pendingUrls[i] + "\n";
            kv::SafeFile::writeFile(refusedFilePath(), line.data(), line.size(), nullptr);
            std::printf("[promo] picture refused (not a PNG, JPEG or GIF within %d x %d and %lld pixels), %lld bytes, "
                        "not fetched again: %s\n",
                        kMaxPictureSide, kMaxPictureSide, kMaxPicturePixels, refusedBytes, pendingUrls[i].c_str());
        } else {
            noteFailure(pendingUrls[i]);
            std::printf("[promo] picture not installed, asked again in %ld s: %s\n", retryDelayFor(pendingUrls[i]),
                        pendingUrls[i].c_str());
        }
    }
    pendingUrls.clear();
    refusals.reset();
    releasePendingPictures();
    client->release();
    // Only a picture that is really on disk is reported.
    if (ended && installed && delegate) delegate->recommendInfoCheckSucess(nullptr);
}

// Cache and files ----------------------------------------------------------------------------

std::string RecommendInfo::cacheFilePath() const { return PromoHost::shared().getWritableDir() + kCacheFileName; }

bool RecommendInfo::isExistFile(const char* path) {
    struct stat st;
    return path && ::lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool RecommendInfo::isNeedUpdateJSONDataFile() {
    const std::string path = cacheFilePath();
    struct stat st;
    // Only a regular cache counts (a link or FIFO under the name stays untouched).
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    if (kv::Clock::now() - st.st_mtime > kCacheLifetime && kv::SafeFile::removeRegular(path)) return false;
    return true;
}

std::string RecommendInfo::getJSONDataFromFile() {
    std::string text;
    if (kv::SafeFile::readFile(cacheFilePath(), text, kMaxCacheBytes) != kv::SafeFile::Status::Ok) text.clear();
    return text;
}

bool RecommendInfo::saveJSONDataToFile(const char* text) {
    const std::string path = cacheFilePath();
    const std::string data = text ? text : "";
    // Replaced in one step, so a crash never leaves half a cache.
    int err = 0;
    kv::SafeFile::Status status = kv::SafeFile::writeFile(path, data.data(), data.size(), &err);
    if (status != kv::SafeFile::Status::Ok) {
        std::printf("[promo] fail save feed cache %s: %s\n", path.c_str(), kv::SafeFile::describe(status, err));
        return false;
    }
    return true;
}
