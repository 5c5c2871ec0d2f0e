// Voices on an OpenAL Soft device: one AL source per voice, one AL buffer per clip.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <string>

#include "AudioVoices.h"

namespace engine {

class OpenAlVoices : public AudioVoices {
public:
    /// The device `deviceName` (empty: the default) with a context, or nullptr when none opens.
    static std::unique_ptr<OpenAlVoices> Open(const std::string& deviceName);
    ~OpenAlVoices() override;
    OpenAlVoices(const OpenAlVoices&) = delete;
    OpenAlVoices& operator=(const OpenAlVoices&) = delete;

    int Start(const std::shared_ptr<const AudioClip>& clip, float gain, float pitch, bool loop) override;
    void Set(int voice, float gain, float pitch) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

private:
    OpenAlVoices(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    /// OpenAL calls act on the current context; several scenes may each hold a device.
    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    /// Deletes the buffers of clips nobody else holds any more (a clip read afresh and let go).
    void ReleaseUnheldBuffers();

    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address valid
        ALuint name = 0;
    };
    ALCdevice* device_;
    ALCcontext* context_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::map<int, ALuint> sources_;
    int nextId_ = 1;
};

}  // namespace engine
