// The desktop's speech: announcements spoken through speech-dispatcher on a
// thread of their own, and whether the desktop's screen reader runs.
#pragma once

#include <memory>
#include <string>

class SdlSpeech {
public:
    // Looks whether a screen reader may run (a look at one small file); only
    // then asks the desktop, off the program's thread.
    SdlSpeech();
    // Ends the speech thread without waiting on a speech service that hangs.
    ~SdlSpeech();
    SdlSpeech(const SdlSpeech&) = delete;
    SdlSpeech& operator=(const SdlSpeech&) = delete;

    // Queues a text (Windows-1252) and returns at once. The first one starts
    // the thread, which loads libspeechd and connects (speech-dispatcher is
    // started on demand as usual; SPEECHD_ADDRESS names another). When that
    // fails, one line on stderr, and every later text is dropped.
    void Say(const std::string& text, bool urgent);
    bool ScreenReaderRunning() const;
    // True once after the screen reader's state has become known as running.
    bool TakeScreenReaderChange();

    struct Shared;

private:
    void StartThread();

    std::shared_ptr<Shared> shared;
    bool threadStarted = false;
};
