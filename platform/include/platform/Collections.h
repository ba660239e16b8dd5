#pragma once
// MFC's CStringArray and CUIntArray: growable arrays with the MFC member names.
#include <platform/CString.h>

#include <vector>

template <typename T>
class CPlatformArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int Add(const T& item) { m_items.push_back(item); return GetSize() - 1; }
    const T& GetAt(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, const T& item) { m_items.at(static_cast<std::size_t>(index)) = item; }
    T& operator[](int index) { return m_items.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<T> m_items;
};

class CStringArray : public CPlatformArray<CString> {};
class CUIntArray : public CPlatformArray<UINT> {};
