#pragma once
// MFC's CStringArray and CUIntArray: growable arrays with the MFC member names. Header-only,
// like CString. An index past the end throws std::out_of_range (MFC asserts there).
#include <platform/CString.h>
#include <platform/Export.h>
#include <platform/WinTypes.h>

#include <cstddef>
#include <vector>

template <typename T>
class TEVRANO_API CPlatformArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    // Appends `item`; returns its index.
    int Add(const T& item) {
        m_items.push_back(item);
        return GetSize() - 1;
    }
    const T& GetAt(int index) const { return m_items.at(Checked(index)); }
    void SetAt(int index, const T& item) { m_items.at(Checked(index)) = item; }
    T& operator[](int index) { return m_items.at(Checked(index)); }
    const T& operator[](int index) const { return m_items.at(Checked(index)); }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
    void RemoveAll() { m_items.clear(); }

private:
    std::size_t Checked(int index) const {
        const std::size_t at = index < 0 ? m_items.size() : static_cast<std::size_t>(index);
        if (at >= m_items.size()) (void)m_items.at(at);  // throws std::out_of_range
        return at;
    }

    std::vector<T> m_items;
};

class TEVRANO_API CStringArray : public CPlatformArray<CString> {};
class TEVRANO_API CUIntArray : public CPlatformArray<UINT> {};
