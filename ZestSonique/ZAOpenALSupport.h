// Sound files to one block of linear PCM for an OpenAL buffer. The block is the caller's to free
// with free(); no block means the file could not be read (the reason is logged).
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>

// The most an effect may take, as a file and as its block of samples (six minutes of 16-bit
// stereo at 44.1 kHz): anything larger is refused before it is read. Music streams instead.
inline constexpr uint64_t kZAMaxEffectBytes = uint64_t(64) << 20;

// File URLs are plain file paths here.
void* ZAGetOpenALAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                           ALsizei* outSampleRate);
// Little-endian 8- or 16-bit PCM of one or two channels, handed on as stored.
void* ZAloadWaveAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate);
// Anything the converting reader decodes, as native 16-bit samples.
void* ZAloadCafAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                         ALsizei* outSampleRate);
