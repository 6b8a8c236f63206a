// Location numbers of the label data layer (100-199). Each names the one
// file call that can fail there, so the error box and the retry point at it.
#pragma once
#include "platform/error_trap.h"
#include "platform/location_list.h"

namespace qs::loc {

// Label file.
constexpr int kCreateIndexFileFirst = 101;  // 101-106: index files 1-6 (create)
constexpr int kLabelFileLength = 110;
constexpr int kReadHeader = 111;
constexpr int kWriteHeaderRead = 112;
constexpr int kWriteHeaderWrite = 113;
constexpr int kReadLabel = 114;
constexpr int kWriteLabel = 115;
constexpr int kCreateWriteRecord = 116;
constexpr int kFreeListRead = 117;
constexpr int kFreeListWrite = 118;
constexpr int kFreeSlotCheck = 119;
constexpr int kEntryCountsRead = 120;
constexpr int kEntryCountsWrite = 121;
constexpr int kDeleteRead = 122;
constexpr int kDeleteWrite = 123;
constexpr int kUnsortedMarkRead = 124;
constexpr int kUnsortedMarkWrite = 125;
constexpr int kLabelFileSync = 126;
constexpr int kCutPartialTail = 127;
constexpr int kLabelBlockRead = 128;

// Index merge.
constexpr int kMergeBufferTooSmall = 130;
constexpr int kOpenIndexFile = 140;
constexpr int kIndexFileSync = 141;
// Making the indexes again from the labels.
constexpr int kRegenerateOpen = 142;   // 142-147: index files 1-6
constexpr int kRegenerateWrite = 170;  // 170-175
constexpr int kRegenerateCut = 176;    // 176-181
constexpr int kRegenerateSync = 182;   // 182-187

// TransferIndexBlock (kTransferIndexBlock, 150-159).
constexpr int kTransferReadChunk = 150;
constexpr int kTransferWriteChunk = 151;
constexpr int kTransferWriteAdditions = 152;

// Index search and browsing.
constexpr int kSeekOpenIndex = 160;
constexpr int kSeekIndexLength = 161;
constexpr int kReadIndexEntry = 162;

// Every number above, for the programs' lists (platform/location_list.h).
inline constexpr Range kLabelDataRange = {kLabelDataFirst, kConsoleFirst - 1};
inline constexpr std::array kLabelDataLocations = {
    Span{kCreateIndexFileFirst, 6}, Span{kLabelFileLength}, Span{kReadHeader},
    Span{kWriteHeaderRead}, Span{kWriteHeaderWrite}, Span{kReadLabel}, Span{kWriteLabel},
    Span{kCreateWriteRecord}, Span{kFreeListRead}, Span{kFreeListWrite}, Span{kFreeSlotCheck},
    Span{kEntryCountsRead}, Span{kEntryCountsWrite}, Span{kDeleteRead}, Span{kDeleteWrite},
    Span{kUnsortedMarkRead}, Span{kUnsortedMarkWrite}, Span{kLabelFileSync},
    Span{kCutPartialTail}, Span{kLabelBlockRead}, Span{kMergeBufferTooSmall},
    Span{kOpenIndexFile}, Span{kIndexFileSync}, Span{kRegenerateOpen, 6},
    Span{kRegenerateWrite, 6}, Span{kRegenerateCut, 6}, Span{kRegenerateSync, 6},
    Span{kTransferReadChunk}, Span{kTransferWriteChunk}, Span{kTransferWriteAdditions},
    Span{kSeekOpenIndex}, Span{kSeekIndexLength},
    Span{kReadIndexEntry},
};
static_assert(AllWithin(kLabelDataLocations, kLabelDataRange));
static_assert(EachUsedOnce(kLabelDataLocations));
// The error box knows TransferIndexBlock's calls by their block.
static_assert(AllWithin(std::array{Span{kTransferReadChunk}, Span{kTransferWriteChunk},
                                   Span{kTransferWriteAdditions}},
                        Range{kTransferIndexBlock, kTransferIndexBlock + 9}));

}  // namespace qs::loc
