#pragma once

// Turns a fuzzer's byte string into the values the harnesses feed the code under test.
// Each value picks, from its first byte, between a table of boundary values, a small
// everyday value and raw bits, so short inputs already reach NaN, infinities and int limits.
// Past the end of the data every read returns zero.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    bool Done() const { return pos_ >= size_; }

    std::uint8_t Byte()
    {
        return pos_ < size_ ? data_[pos_++] : 0;
    }

    bool Bool() { return Byte() & 1; }

    template <typename T>
    T Raw()
    {
        T value{};
        std::uint8_t bytes[sizeof(T)] = {};
        for (auto &b : bytes)
            b = Byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    int Int()
    {
        static constexpr int kBoundaries[] = {0, 1, -1, 2, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1,
                                              1 << 30, -(1 << 30), 65535, 16777215};
        const std::uint8_t kind = Byte();
        switch (kind % 3) {
        case 0: return kBoundaries[(kind / 3) % std::size(kBoundaries)];
        case 1: return std::int8_t(Byte());
        default: return Raw<std::int32_t>();
        }
    }

    double Double()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        static constexpr double kBoundaries[] = {
            0.0, -0.0, 0.5, -0.5, 1.0, -1.0, std::numeric_limits<double>::quiet_NaN(), inf, -inf,
            1e300, -1e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
            std::numeric_limits<double>::denorm_min(), 2147483648.0, -2147483649.0, 1e9, 0.4999999999};
        const std::uint8_t kind = Byte();
        switch (kind % 4) {
        case 0: return kBoundaries[(kind / 4) % std::size(kBoundaries)];
        case 1: return std::int16_t(Raw<std::uint16_t>()) / 16.0;  // within and around a bitmap
        case 2: return Raw<double>();
        default: return std::int8_t(Byte());
        }
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
