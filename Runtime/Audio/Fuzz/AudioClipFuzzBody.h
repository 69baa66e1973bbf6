#pragma once
// One fuzz input: the first byte says whether the file being read has a
// streamed companion (its path is the second argument), the rest is a clip's
// stored form. The clip is read, woken (making its kit sound), given a
// channel and destroyed. Needs the audio classes started and an audio
// manager in its slot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"

template<class Reader> void FuzzAudioClipInput(const std::uint8_t* data, std::size_t size, const std::string& companion)
{
    // A stored object is never empty (the reader is given no block to read).
    if (size < 2)
        return;
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ResourceImage image;
    image.path = companion;
    ResourceImageGroup group;
    if ((data[0] & 1) != 0)
        group.images[kResourceImageStream] = &image;
    Reader reader(std::vector<unsigned char>(data + 1, data + size), 64);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().SetResourceImageGroup(group);
    transfer.GetCachedReader().InitRead(reader, 0, size - 1);
    clip->VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
    clip->AwakeFromLoad(kDidLoadFromDisk);
    AudioKit::Channel channel = clip->CreateChannel(nullptr);
    if (channel)
        channel.Stop();
    DestroySingleObject(clip);
}
