/*
 * Wraps one platform long-audio player for a file and keeps volume, loop count, mute and enable so
 * that they carry over when the file is reloaded. state becomes 1 once load has run, and isPlaying
 * requires it. The player's finish is relayed to this source's delegate, which also hears when a
 * new file is loaded.
 */
#include "ZALongAudioSource.h"

#include "ZALog.h"
#include "ZAUtilities.h"

bool ZALongAudioSource::init()
{
    numberOfLoops_ = 0;
    volume_ = 1.0f;
    mute_ = false;
    enabled_ = true;
    state = 0;
    return true;
}

ZALongAudioSource::~ZALongAudioSource() = default;

void ZALongAudioSource::load(const std::string& filePath)
{
    // Loading the same file again after a load only pauses the player and rewinds it to the start,
    // rather than building a new player.
    if (state == 1 && filePath == audioSourceFilePath_) {
        if (audioSourcePlayer_) {
            audioSourcePlayer_->pause();
            audioSourcePlayer_->setCurrentTime(0);
        }
    } else {
        audioSourcePlayer_.reset();
        audioSourceFilePath_ = filePath;
        const std::string path = ZAUtilities::fullPathFromRelativePath(filePath);
        // The message logged when the path resolves to nothing, since no player is then created to
        // report an error.
        std::string error = "not in the resource folder";
        if (!path.empty()) audioSourcePlayer_ = platform::LongAudioPlayer::create(path, &error);
        if (audioSourcePlayer_) {
            audioSourcePlayer_->prepareToPlay();
            audioSourcePlayer_->setDelegate(this);
            if (delegate_) delegate_->audioSourceFileDidChange(this);
        } else {
            ZALOG("cannot play music file %s: %s", filePath.c_str(), error.c_str());
        }
    }
    if (audioSourcePlayer_) {
        // A muted channel stays silent until it is unmuted, whatever it loads meanwhile.
        audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    }
    // Set even when no player could be made, so loading the same name again goes down the first
    // branch and, with no player, makes no new attempt.
    state = 1;
}

void ZALongAudioSource::play()
{
    if (!enabled_) return;
    // A play by the caller clears any pending resume that the manager recorded when the app
    // resigned.
    systemPaused = false;
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void ZALongAudioSource::stop()
{
    if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void ZALongAudioSource::pause()
{
    if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void ZALongAudioSource::resume()
{
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void ZALongAudioSource::rewind()
{
    if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0);
}

bool ZALongAudioSource::isPlaying() const
{
    return state == 1 && audioSourcePlayer_ && audioSourcePlayer_->isPlaying();
}

void ZALongAudioSource::setVolume(float volume)
{
    volume_ = volume;
    if (audioSourcePlayer_ && !mute_) audioSourcePlayer_->setVolume(volume_);
}

void ZALongAudioSource::setNumberOfLoops(int numberOfLoops)
{
    if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(numberOfLoops);
    numberOfLoops_ = numberOfLoops;
}

void ZALongAudioSource::setMute(bool muteValue)
{
    if (muteValue == mute_) return;
    if (audioSourcePlayer_) audioSourcePlayer_->setVolume(muteValue ? 0.0f : volume_);
    mute_ = muteValue;
}

void ZALongAudioSource::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) return;
    enabled_ = enabledValue;
    // Disabling leaves the player paused at the start; enabling again does not restart it.
    if (!enabled_) {
        pause();
        rewind();
    }
}

void ZALongAudioSource::audioPlayerDidFinishPlaying(platform::LongAudioPlayer*, bool)
{
    if (delegate_) delegate_->audioSourceDidFinishPlaying(this);
}

void ZALongAudioSource::audioPlayerBeginInterruption(platform::LongAudioPlayer*) {}

void ZALongAudioSource::audioPlayerEndInterruption(platform::LongAudioPlayer*)
{
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}
