/*
 * Entries sit in a vector in first-set order, and a hash map gives each key's index into it; every
 * lookup goes through that map.
 */
#include "model/texttable.h"

void CTextTable::Set(std::string_view key, std::string_view value)
{
    // A repeated key overwrites in place, so its order and index stay put.
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_entries[found->second].second.assign(value);
        return;
    }
    // The index is recorded before the push, so it equals the new entry's position.
    m_index.emplace(std::string(key), m_entries.size());
    m_entries.emplace_back(std::string(key), std::string(value));
}

const std::pair<std::string, std::string>* CTextTable::Find(std::string_view key) const
{
    const auto found = m_index.find(key);
    // The pointer is into the vector, so a later Set that grows it may move the entry.
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

bool CTextTable::Lookup(std::string_view key, std::string_view& value) const
{
    const auto* entry = Find(key);
    if (entry)
        value = entry->second;
    return entry != nullptr;
}

std::string_view CTextTable::Lookup(std::string_view key, const std::string_view& defaultValue) const
{
    const auto* entry = Find(key);
    return entry ? std::string_view(entry->second) : defaultValue;
}

bool CTextTable::Contains(std::string_view key) const
{
    return Find(key) != nullptr;
}

void CTextTable::RemoveAll()
{
    // Gives the memory back, not only the entries.
    decltype(m_entries)().swap(m_entries);
    decltype(m_index)().swap(m_index);
}

void CTextTable::Reserve(size_t count)
{
    m_entries.reserve(count);
    m_index.reserve(count);
}

bool CTextTable::operator==(const CTextTable& other) const
{
    // Keys are unique in each table, so equal counts plus every key matching suffice.
    if (GetCount() != other.GetCount())
        return false;
    for (const auto& [key, value] : m_entries) {
        const auto* theirs = other.Find(key);
        if (!theirs || theirs->second != value)
            return false;
    }
    return true;
}
