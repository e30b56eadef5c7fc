// The OpenAL sound engine: the device and context, a table of sound buffers addressed by small
// sound identifiers, up to 32 sources, and source groups that decide which source a new sound
// takes (round robin, or never a busy one for a non-interruptible group).
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ZAAudioInterruptProtocol.h"
#include "ZABufferLoadRequest.h"
#include "ZTObject.h"

class ZASoundSource;

// Answers of playSound that are never OpenAL source names here.
constexpr ALuint kZAMuteSourceId = 0xFEEDBAB;  // nothing played: sound off or sound not loaded
constexpr ALuint kZANoSourceId = 0xFEEDFAC;    // no source free, or OpenAL refused to start
// Audio-session category that leaves the platform audio session alone.
constexpr uint32_t kZAIgnoreAudioSession = 0xBEEFBEE;

constexpr int kZAMaxSources = 32;
constexpr int kZABufferStartTotal = 64;
constexpr int kZABufferGrowth = 16;

enum { kZABufferEmpty = 0, kZABufferLoaded = 1, kZABufferFailed = 2 };

struct zaBufferInfo {
    ALuint bufferId = 0;
    int bufferState = kZABufferEmpty;
    void* bufferData = nullptr;
};

// The PCM block of one decoded sound file, ready for an OpenAL buffer; no data when the file
// could not be read.
struct zaDecodedSound {
    struct FreeBlock {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<void, FreeBlock> data;
    ALsizei size = 0;
    ALenum format = 0;
    ALsizei freq = 0;
};

struct zaSourceInfo {
    bool usable = false;
    ALuint sourceId = 0;
    ALuint attachedBufferId = 0;
};

struct zaSourceGroup {
    int startIndex = 0;
    int currentIndex = 0;
    int totalSources = 0;
    bool blocked = false;
    bool nonInterruptible = false;
    // (source index × 2) + lock bit, one per source of the group.
    std::vector<int> sourceStatuses;
};

// Main thread only, like every engine object; the asynchronous loader decodes on its own thread
// and hands each buffer over on the main run loop, so the buffer table never changes elsewhere.
class ZASoundEngine : public ZTObject, public ZAAudioInterruptProtocol {
public:
    ~ZASoundEngine() override;

    static void setMixerSampleRate(float sampleRate);

    [[nodiscard]] bool init();
    [[nodiscard]] bool init(uint32_t audioSessionCategory);

    ALuint playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain, bool loop);
    void stopSound(ALuint sourceId);
    void stopSourceGroup(int sourceGroupId);
    void stopAllSounds();

    bool loadBuffer(int soundId, const std::string& filePath);
    // The data stays the caller's.
    bool loadBufferFromData(int soundId, void* soundData, ALenum format, ALsizei size, ALsizei freq);
    bool unloadBuffer(int soundId);
    // Decodes the files on a worker thread; each buffer lands on the main thread in list order
    // and moves asynchLoadProgress on, which reaches 1 once the last one is loaded. Until then
    // the caller leaves the listed identifiers alone.
    void loadBuffersAsynchronously(const std::vector<Ref<ZABufferLoadRequest>>& loadRequests);
    // Any thread: reads a sound file (a full path) into PCM; touches no engine state.
    static zaDecodedSound decodeSoundFile(const std::string& fullPath);

    void defineSourceGroups(const std::vector<int>& sourceGroupDefinitions);
    void defineSourceGroups(const int* sourceGroupDefinitions, int total);
    // A group that does not exist (none do without a device) is ignored: false, null or
    // nothing, with a log line while the engine works.
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    // A true argument switches the group off (blocks it), false switches it on again.
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    // True while the group is switched off.
    bool sourceGroupEnabled(int sourceGroupId) const;

    // A control object for a source of the group with the sound attached, or null; autoreleased.
    ZASoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

    void audioSessionInterrupted();
    void audioSessionResumed();
    ALCcontext* openALContext() const { return context_; }

    int lastErrorCode() const { return lastErrorCode_; }
    bool functioning() const { return functioning_; }
    bool getGainWorks() const { return getGainWorks_; }
    int sourceTotal() const { return sourceTotal_; }
    int sourceGroupTotal() const { return sourceGroupTotal_; }
    // Safe to read from any thread.
    float asynchLoadProgress() const { return asynchLoadProgress_.load(); }
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_.store(progress); }

    // For tests and tools: the table as it stands.
    int bufferTotalForTesting() const { return bufferTotal_; }
    int bufferStateForTesting(int soundId) const;
    ALuint sourceIdAtIndex(int sourceIndex) const { return sources_[sourceIndex].sourceId; }
    const zaSourceGroup& sourceGroupForTesting(int sourceGroupId) const { return sourceGroups_[sourceGroupId]; }

    // Used by ZASoundSource only.
    bool soundSourceAttachToBuffer(ZASoundSource* soundSource, int soundId);
    void soundSourcePreRelease(ZASoundSource* soundSource);
    void lockSource(int sourceIndex, bool lock);

private:
    bool initOpenAL();
    bool hasSourceGroup(int sourceGroupId, const char* operation) const;
    void generateBuffers(int startIndex, int endIndex);
    void generateSources();
    void testGetGain();
    bool setUpSourceGroups(const int* definitions, int total);
    bool redefineSourceGroups(const int* definitions, int total);
    void freeSourceGroups();
    ALuint getSourceIndexForSourceGroup(int sourceGroupId);
    bool resizeBuffers(int increment);
    void dumpSourceGroupsInfo() {}
    void detachLiveSources();
    // Test and debug builds catch a thread that would reach the buffer table.
    static void assertBufferTableThread();

    std::vector<zaBufferInfo> buffers_;
    std::vector<zaSourceInfo> sources_;
    std::vector<zaSourceGroup> sourceGroups_;
    ALCcontext* context_ = nullptr;
    ALCdevice* device_ = nullptr;
    int sourceGroupTotal_ = 0;
    uint32_t audioSessionCategory_ = kZAIgnoreAudioSession;
    bool handleAudioSession_ = false;
    bool mute_ = false;
    bool enabled_ = true;
    float preMuteGain_ = 1.0f;
    int lastErrorCode_ = 0;
    bool functioning_ = false;
    std::atomic<float> asynchLoadProgress_{0};
    bool getGainWorks_ = false;
    int sourceTotal_ = 0;
    int bufferTotal_ = 0;
    // Source objects still out; told when the engine goes so they never reach a freed one.
    std::vector<ZASoundSource*> liveSources_;
    friend class ZASoundSource;
};
