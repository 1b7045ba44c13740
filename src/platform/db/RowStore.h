#pragma once
#include <QVariant>
#include <cstdint>
#include <vector>

// The rows of a query packed as bytes: each row is its cells in column order,
// each cell a tag byte and a payload (varint integer, 8-byte real or
// varint-length UTF-8 text). A 100k-row list stays near the size of its CSV.
class RowStore
{
public:
    enum Tag : uint8_t { Null = 0, Int = 1, Real = 2, Text = 3 };

    class Writer
    {
    public:
        explicit Writer(std::vector<char> &out) : m_out(out) {}
        void addNull() { m_out.push_back(char(Null)); }
        void addInt(int64_t value);
        void addReal(double value);
        void addText(const char *utf8, size_t length);
        void addVariant(const QVariant &value); // qlonglong/int/bool -> Int, double -> Real, else Text
    private:
        std::vector<char> &m_out;
    };

    int rowCount() const { return int(m_rows.size()); }
    size_t bytes() const;

    // Appends a row written by `fill(Writer&)`; returns its physical index.
    template <typename Fill> int appendRow(Fill &&fill)
    {
        std::vector<char> &block = blockWithRoom();
        m_rows.push_back({uint32_t(m_blocks.size() - 1), uint32_t(block.size())});
        Writer writer(block);
        fill(writer);
        return int(m_rows.size()) - 1;
    }
    // Replaces a row (the old bytes stay unused until the store is dropped).
    void replaceRow(int row, const std::vector<QVariant> &values);
    int appendValues(const std::vector<QVariant> &values);

    QVariant value(int row, int column) const;
    std::vector<QVariant> values(int row, int columnCount) const;
private:
    // Rows live in fixed blocks so that growing never copies what is already stored.
    static constexpr size_t BlockSize = 4 << 20;
    static constexpr size_t RowRoom = 64 << 10;
    struct Position { uint32_t block; uint32_t offset; };
    std::vector<char> &blockWithRoom();
    const char *cell(int row, int column) const;
    std::vector<std::vector<char>> m_blocks;
    std::vector<Position> m_rows;
};
