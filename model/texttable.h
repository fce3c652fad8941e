#pragma once
// A table of text keys and text values, as the description and parameter
// parts of a configuration file hold them. Keys are compared exactly; the
// table keeps the order in which keys were first set. The pagelet reads a
// design's parameters straight into the design (model/parameterstore.h), so
// the tables here stay small: a vector in order and a hash index into it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CTextTable {
public:
    // Sets the key to the value, replacing an earlier value. A new key goes
    // to the end of the order; a replaced one keeps its place.
    void Set(std::string_view key, std::string_view value);

    // The views stay valid until the table is changed.
    bool Lookup(std::string_view key, std::string_view& value) const;
    // The default is taken by reference only so that a call with a view
    // variable picks the overload above without ambiguity.
    std::string_view Lookup(std::string_view key, const std::string_view& defaultValue) const;
    bool Contains(std::string_view key) const;

    void RemoveAll();
    size_t GetCount() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Makes room for this many entries.
    void Reserve(size_t count);

    // Visits the entries in the order their keys were first set:
    // visit(std::string_view key, std::string_view value).
    template <class F>
    void ForEach(F&& visit) const
    {
        for (const auto& [key, value] : m_entries)
            visit(std::string_view(key), std::string_view(value));
    }

    // The same keys with the same values; the order does not matter.
    bool operator==(const CTextTable& other) const;

private:
    // Finds a key given as a view without making a string of it.
    struct CHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    const std::pair<std::string, std::string>* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> m_entries;
    std::unordered_map<std::string, size_t, CHash, std::equal_to<>> m_index;  // key -> place in m_entries
};
