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

    int rowCount() const { return int(m_offsets.size()); }
    size_t bytes() const { return m_data.capacity() + m_offsets.capacity() * sizeof(size_t); }

    // Appends a row written by `fill(Writer&)`; returns its physical index.
    template <typename Fill> int appendRow(Fill &&fill)
    {
        m_offsets.push_back(m_data.size());
        Writer writer(m_data);
        fill(writer);
        return int(m_offsets.size()) - 1;
    }
    // Replaces a row (the old bytes stay unused until the store is dropped).
    void replaceRow(int row, const std::vector<QVariant> &values);
    int appendValues(const std::vector<QVariant> &values);

    QVariant value(int row, int column) const;
    std::vector<QVariant> values(int row, int columnCount) const;
    void reserve(size_t bytes) { m_data.reserve(bytes); }

private:
    const char *cell(int row, int column) const;
    std::vector<char> m_data;
    std::vector<size_t> m_offsets;
};
