// The head of an engine object, which a plug-in reads by byte offset, and
// the id dictionary that chains them. The layout is fixed by the host
// interface, on both the 32-bit and the 64-bit build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace grix::sim {

class SimObject;

// Head of every engine object. The address of this record is the object
// address that a plug-in sees.
struct ObjectRec {
    SimObject* owner;
    unsigned char pad0[16 - sizeof(void*)];
    ObjectRec* nextInBucket;  // id dictionary chain
    unsigned char pad1[32 - 16 - sizeof(void*)];
    uint32_t id;
};
static_assert(offsetof(ObjectRec, nextInBucket) == 16);
static_assert(offsetof(ObjectRec, id) == 32);

constexpr uint32_t kIdBuckets = 4096;

// The id dictionary's buckets; a plug-in locates it by signature, so it is a
// plain global at a fixed, low address of the executable.
extern ObjectRec** gIdDictionary;

}  // namespace grix::sim
