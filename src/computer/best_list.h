#pragma once
// The candidates that share the best score seen so far, in the order they were offered. The first
// candidate always enters; a strictly better score replaces the list; an equal score joins it.

#include <cstdint>
#include <vector>

namespace RummyLibrary {

enum class Better { Higher, Lower };

template <typename T>
class BestList {
public:
    explicit BestList(Better better) : better(better) {}

    void Offer(const T& candidate, int32_t score) {
        const bool improves = better == Better::Higher ? score > bestScore : score < bestScore;
        if (items.empty() || improves) {
            items.assign(1, candidate);
            bestScore = score;
        } else if (score == bestScore) {
            items.push_back(candidate);
        }
    }

    bool Empty() const { return items.empty(); }
    const std::vector<T>& Items() const { return items; }
    int32_t Score() const { return bestScore; }

private:
    Better better;
    std::vector<T> items;
    int32_t bestScore = 0;
};

}  // namespace RummyLibrary
