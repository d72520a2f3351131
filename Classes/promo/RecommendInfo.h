#pragma once
// The cross-promotion offer: fetched, parsed and its picture downloaded.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "Classes/promo/RecommendInfoDelegate.h"
#include "engine/base/Ref.h"

namespace kv {
class Array;
class Dictionary;
}  // namespace kv
class DownloadClient;

/// The cross-promotion offer: asks the recommendation server (setting recommend_url; empty
/// means no request) for a small XML document, keeps it for 48 hours in "xml.text" in the
/// writable directory, downloads the offer's picture there and tells its delegate when the
/// offer is known and when the picture is on disk.
///
/// Ownership: the banner layer owns one (retained) and is its delegate (not owned). Transfers
/// run on download-client workers that only clear the two atomic flags; the polls that
/// collect results run on the main thread through the director's scheduler every 0.1 s.
/// Destroying it (or cancelTransfers) unschedules the polls and cancels running transfers
/// without waiting for the network. Main thread only.
///
/// Only a 2xx answer that is a feed document (both links present) is cached and offered; a
/// picture counts as on disk only when it is a whole PNG, JPEG or GIF of at most 4096 x 4096
/// and 16 million pixels (anything else there is deleted). A picture refused for its kind or
/// size is remembered by address and size (in the writable directory) and not downloaded again
/// until the feed names another picture. A failed feed or picture download is asked for again
/// only after a pause that starts at 20 seconds and doubles up to an hour, kept per address for
/// the whole process; one download per picture runs at a time across all feeds.
///
/// Offer dictionary: "apps" → list of one app dictionary with "clickurl", "imageurl" and,
struct PictureRefusals;
/// when the picture address ends in a usable file name, "iconName" (the local file).
class RecommendInfo : public kv::Ref {
public:
    /// Name of the cache file in the writable directory.
    static const char* const kCacheFileName;
    /// Seconds a cached feed stays usable (48 hours).
    static constexpr long kCacheLifetime = 172800;
    /// Largest banner picture accepted: pixels a side and pixels in all.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr long long kMaxPicturePixels = 16000000;
    /// Name of the file in the writable directory that remembers the last refused picture.
    static const char* const kRefusedFileName;
    /// First and longest pause, in seconds, before a failed address is asked for again.
    static constexpr long kFirstRetryDelay = 20;
    static constexpr long kLongestRetryDelay = 3600;
    /// Largest cache file read back (a feed is a few kilobytes).
    static constexpr size_t kMaxCacheBytes = 1024 * 1024;

    /// A new autoreleased feed without an offer or delegate.
    static RecommendInfo* create();
    ~RecommendInfo() override;

    virtual kv::Dictionary* getInfoDict() { return infoDict; }
    /// Retains the new offer and releases the old one.
    virtual void setInfoDict(kv::Dictionary* dict);
    virtual RecommendInfoDelegate* getDelegate() { return delegate; }
    /// The delegate is not owned; it must outlive this object or be cleared first.
    virtual void setDelegate(RecommendInfoDelegate* d) { delegate = d; }

    /// Builds the request address from the setting and the device identity and loads the
    /// feed; nothing when offline or when recommend_url is empty.
    void requestRecommendInfo();
    /// Loads the feed from the cache when it is fresh, else from `url` in the background.
    /// Ignored while a load is running.
    void requestJSONData(const std::string& url);
    /// Makes sure the picture of `app` is on disk: downloads it when missing, else tells the
    /// delegate at once. Nothing when offline.
    void requestCheckRecommendInfo(kv::Dictionary* app);
    /// Downloads the pictures of a list of {"url", "filename"} dictionaries (up to the first
    /// element that is not one). Dropped while a download is running.
    void downloadImagefile(kv::Array* list);
    /// Turns a feed document into the offer and tells the delegate; an answer without both
    /// links clears the offer silently.
    void createRecommendInfo(tinyxml2::XMLDocument* doc);
    /// The text of the root's first direct child named `key`; "" when absent.
    static std::string getStringForKey(const char* key, tinyxml2::XMLDocument* doc);

    /// True when the cache is to be used: present, not empty, and not older than 48 hours
    /// (a stale cache is deleted).
    bool isNeedUpdateJSONDataFile();
    /// The cache file's text ("" when missing).
    std::string getJSONDataFromFile();
    /// Replaces the cache file with `text`; false with a diagnostic when it cannot.
    bool saveJSONDataToFile(const char* text);
    /// True when the file exists and is not empty.
    static bool isExistFile(const char* path);
    /// True when the file is a whole PNG, JPEG or GIF within kMaxPictureSide a side and
    /// kMaxPicturePixels in all (header and end checked, nothing decoded).
    static bool isUsablePicture(const std::string& path);
    /// True when `doc` has a root with non-empty "clickurl" and "imageurl" children.
    static bool isFeedDocument(tinyxml2::XMLDocument* doc);

    /// Stops running transfers and polls at once (a screen is going away).
    void cancelTransfers();
    /// Seconds until `url` may be asked for again after failures (0: now).
    static long retryDelayFor(const std::string& url);
    /// Forgets every failure and running picture download of the process (tests).
    static void resetRetries();

    /// The local picture name for a picture address: the part after the last '/' of its path,
    /// reduced to letters, digits, '.', '-' and '_' (others become '_'); "" when there is no
    /// usable name (none, hidden, too long, or one of the game's own files).
    static std::string safePictureName(const std::string& imageurl);
    /// Full path of the cache file.
    std::string cacheFilePath() const;

    /// Worker-thread completions: clear the loading / downloading flag.
    void JSONdataArrived();
    void dataArrived();
    /// Main-thread polls (every 0.1 s while a job runs) that collect finished jobs.
    void threadUpdate(float dt);
    void dowloadUpdate(float dt);

    bool getisLoadingFeed() const { return isLoadingFeed.load(); }
    bool getisDownloadingImages() const { return isDownloadingImages.load(); }
    /// Number of picture downloads started.
    int32_t getdownloadCount() const { return downloadCount; }

protected:
    RecommendInfo() = default;

private:
    bool isSafePicturePath(const std::string& path) const;
    void releasePendingPictures();
    std::string refusedFilePath() const;

    std::atomic<bool> isLoadingFeed{false};
    std::atomic<bool> isDownloadingImages{false};
    int32_t downloadCount = 0;
    std::vector<std::string> pendingUrls;       // addresses of the running picture download, in order
    std::vector<std::string> pendingPictures;   // and their files
    std::shared_ptr<PictureRefusals> refusals;  // what the running download's worker refused
    DownloadClient* feedClient = nullptr;
    DownloadClient* imageClient = nullptr;
    kv::Dictionary* infoDict = nullptr;
    RecommendInfoDelegate* delegate = nullptr;
};
