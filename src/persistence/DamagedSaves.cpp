#include "persistence/DamagedSaves.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace deepshaft
{
namespace
{
constexpr const char* kDamagedMark = ".damaged-";

// The N of "<save file name>.damaged-N", or 0 when the name is not one of ours (a number past the bound
// is not one the game gives, so such a file is left alone and never counted).
unsigned long damagedNumber(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    unsigned long number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || *first == '0' || number > kLargestDamagedNumber)
        return 0;
    return number;
}

// The number for the next copy: one past the highest kept, or, once that passes the bound, the lowest
// free one; 0 when every number is taken.
unsigned long nextDamagedNumber(const std::vector<unsigned long>& kept)
{
    if (kept.empty())
        return 1;
    if (kept.back() < kLargestDamagedNumber)
        return kept.back() + 1;
    unsigned long candidate = 1;
    for (const unsigned long n : kept)
    {
        if (n != candidate)
            break;
        ++candidate;
    }
    return candidate <= kLargestDamagedNumber ? candidate : 0;
}

std::string upperFirst(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}
} // namespace

bool keepDamagedFile(const DataFolder& folder, const std::string& savePath, const std::string& kind,
                     WriteReport& report)
{
    // 1. The numbers already taken, so the new copy gets the next one and numbers tell age.
    const std::string fileName = savePath.substr(savePath.rfind('/') + 1);
    const std::string prefix = fileName + kDamagedMark;
    std::vector<unsigned long> kept;
    for (const std::string& name : folder.entryNames())
        if (const unsigned long n = damagedNumber(name, prefix); n != 0)
            kept.push_back(n);
    std::sort(kept.begin(), kept.end());
    unsigned long next = nextDamagedNumber(kept);
    if (next == 0)
    {
        // Every number taken: the oldest copy makes room.
        next = kept.front();
        kept.erase(kept.begin());
        if (const Result<void> removed = folder.removeFile(savePath + kDamagedMark + std::to_string(next)); !removed)
        {
            report.fail(upperFirst(kind) + " damaged and not kept, so not saved over", removed.error());
            return false;
        }
    }

    // 2. Aside with it, under a name nothing else holds.
    const std::string keptPath = savePath + kDamagedMark + std::to_string(next);
    if (const Result<void> moved = folder.moveToFreeName(savePath, keptPath); !moved)
    {
        report.fail(upperFirst(kind) + " damaged and not kept, so not saved over", moved.error());
        return false;
    }
    report.info("Damaged " + kind + " kept as " + keptPath);

    // 3. Only the newest few stay.
    kept.push_back(next);
    const std::size_t surplus = kept.size() > kKeptDamagedSaves ? kept.size() - kKeptDamagedSaves : 0;
    for (std::size_t i = 0; i < surplus; ++i)
        if (const Result<void> removed = folder.removeFile(savePath + kDamagedMark + std::to_string(kept[i])); !removed)
            report.error("Old damaged " + kind + " not removed: " + removed.error());
    return true;
}
} // namespace deepshaft
