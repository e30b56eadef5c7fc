// Sound files to one block of linear PCM for an OpenAL buffer. The block is the caller's to free
// with free(); no block means the file could not be read (the reason is logged).
#pragma once

#include <AL/al.h>

#include <string>

// File URLs are plain file paths here.
void* ZAGetOpenALAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                           ALsizei* outSampleRate);
// Little-endian 8- or 16-bit PCM of one or two channels, handed on as stored.
void* ZAloadWaveAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate);
// Anything the converting reader decodes, as native 16-bit samples.
void* ZAloadCafAudioData(const std::string& fileURL, ALsizei* outDataSize, ALenum* outDataFormat,
                         ALsizei* outSampleRate);
