#pragma once

// A process-wide object created on first use and never destroyed.
template <class T> class CSingleton {
public:
    static T* getInstance() {
        if (!m_kInstance)
            m_kInstance = new T();
        return m_kInstance;
    }

    static T* m_kInstance;
};

template <class T> T* CSingleton<T>::m_kInstance = nullptr;
