#pragma once

/// Slot indexes 0..4 of the cards that take part in a hand, in the order they were found, each at
/// most once. Fixed storage: the rules fill millions of these without allocating.
class SlotList {
public:
    /// Appends slot s unless it is already listed (or the list is full).
    void add(int s) {
        if (contains(s) || m_count == 5) return;
        m_slots[m_count++] = s;
    }
    bool contains(int s) const {
        for (int i = 0; i < m_count; ++i)
            if (m_slots[i] == s) return true;
        return false;
    }
    int count() const { return m_count; }
    int operator[](int i) const { return m_slots[i]; }
    const int* begin() const { return m_slots; }
    const int* end() const { return m_slots + m_count; }
    void clear() { m_count = 0; }
    /// The five slots 0..4.
    static SlotList all() {
        SlotList l;
        for (int i = 0; i < 5; ++i) l.add(i);
        return l;
    }

private:
    int m_slots[5] = {0, 0, 0, 0, 0};
    int m_count = 0;
};
