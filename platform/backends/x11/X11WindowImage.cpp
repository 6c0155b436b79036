// The X image the window's pixels are written to: a shared-memory segment the
// server reads straight from (nothing is copied through the connection, and the
// pages are shared, not the program's private memory), or plain memory.
#include "platform/backends/x11/X11WindowImage.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

struct X11WindowImage::Segment {
    XShmSegmentInfo info{};
};

namespace {

// The largest part of a shared image put without a completion event.
constexpr std::size_t SMALL_PUT_BYTES = 64 * 1024;

// The value of an 8-bit channel in a mask's bits.
unsigned long Scaled(std::uint32_t channel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    int bits = 0;
    while (shift + bits < 64 && ((mask >> (shift + bits)) & 1) == 1) ++bits;
    const unsigned long top = (1ul << bits) - 1;
    return ((channel * top + 127) / 255) << shift;
}

bool HostIsLittleEndian()
{
    const std::uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// Set while the shared segment is attached: a refusal (a server on another
// machine shares no memory with us) arrives as an error.
bool attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*)
{
    attachFailed = true;
    return 0;
}

}  // namespace

std::unique_ptr<X11WindowImage> X11WindowImage::Open(Display* display, Visual* visual, int depth, int width, int height,
                                                     std::string& reason)
{
    std::unique_ptr<X11WindowImage> made(new X11WindowImage());
    made->display = display;
    made->masks[0] = visual->red_mask;
    made->masks[1] = visual->green_mask;
    made->masks[2] = visual->blue_mask;
    // HANDSTACK_X11_NO_SHM: the plain path, as on a server elsewhere (for tests).
    const char* noShm = std::getenv("HANDSTACK_X11_NO_SHM");
    if ((noShm == nullptr || *noShm == '\0') && XShmQueryExtension(display)) {
        auto segment = std::make_unique<Segment>();
        XImage* image = XShmCreateImage(display,
                                        visual,
                                        static_cast<unsigned>(depth),
                                        ZPixmap,
                                        nullptr,
                                        &segment->info,
                                        static_cast<unsigned>(width),
                                        static_cast<unsigned>(height));
        if (image != nullptr) {
            const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
            segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
            if (segment->info.shmid >= 0) {
                segment->info.shmaddr = image->data = static_cast<char*>(shmat(segment->info.shmid, nullptr, 0));
                segment->info.readOnly = False;
                if (segment->info.shmaddr != reinterpret_cast<char*>(-1)) {
                    XSync(display, False);
                    attachFailed = false;
                    auto previous = XSetErrorHandler(NoteAttachError);
                    XShmAttach(display, &segment->info);
                    XSync(display, False);
                    XSetErrorHandler(previous);
                    if (!attachFailed) {
                        made->shmAttached = true;
                        made->completionEvent = XShmGetEventBase(display) + ShmCompletion;
                    } else {
                        shmdt(segment->info.shmaddr);
                    }
                }
                // Gone once both sides let go of it, also if the program ends abruptly.
                shmctl(segment->info.shmid, IPC_RMID, nullptr);
            }
            if (made->shmAttached) {
                made->image = image;
                made->segment = std::move(segment);
            } else {
                image->data = nullptr;
                XDestroyImage(image);
            }
        }
    }
    if (made->image == nullptr) {
        XImage* image = XCreateImage(display,
                                     visual,
                                     static_cast<unsigned>(depth),
                                     ZPixmap,
                                     0,
                                     nullptr,
                                     static_cast<unsigned>(width),
                                     static_cast<unsigned>(height),
                                     32,
                                     0);
        if (image == nullptr) {
            reason = "no X image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
            return nullptr;
        }
        image->data =
            static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), static_cast<std::size_t>(image->height)));
        if (image->data == nullptr) {
            XDestroyImage(image);
            reason = "no memory for the window's pixels";
            return nullptr;
        }
        made->image = image;
    }
    const bool hostOrder = (made->image->byte_order == LSBFirst) == HostIsLittleEndian();
    made->native = made->image->bits_per_pixel == 32 && hostOrder && made->masks[0] == 0xFF0000 && made->masks[1] == 0x00FF00 &&
                   made->masks[2] == 0x0000FF;
    return made;
}

X11WindowImage::~X11WindowImage()
{
    if (image == nullptr) return;
    if (shmAttached) {
        WaitUntilRead();
        XShmDetach(display, &segment->info);
        XSync(display, False);
        shmdt(segment->info.shmaddr);
        image->data = nullptr;
    }
    XDestroyImage(image);  // frees a plain image's data too
}

unsigned long X11WindowImage::PixelOf(std::uint32_t rgb) const
{
    if (native) return rgb & 0x00FFFFFF;
    return Scaled((rgb >> 16) & 0xFF, masks[0]) | Scaled((rgb >> 8) & 0xFF, masks[1]) | Scaled(rgb & 0xFF, masks[2]);
}

unsigned long X11WindowImage::Get(int x, int y) const
{
    if (native) return reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::size_t>(y) * image->bytes_per_line)[x];
    return XGetPixel(image, x, y);
}

void X11WindowImage::Set(int x, int y, unsigned long pixel)
{
    if (native) {
        NativeRow(y)[x] = static_cast<std::uint32_t>(pixel);
        return;
    }
    XPutPixel(image, x, y, pixel);
}

void X11WindowImage::CopyRowDown(int y, int x, int count, int rows)
{
    const int bits = image->bits_per_pixel;
    // Whole bytes when the pixels are (every visual of 15 bits or more).
    if (bits % 8 == 0) {
        const std::size_t offset = static_cast<std::size_t>(x) * (bits / 8);
        const std::size_t span = static_cast<std::size_t>(count) * (bits / 8);
        const char* from = image->data + static_cast<std::size_t>(y) * image->bytes_per_line + offset;
        for (int k = 1; k <= rows; ++k)
            std::memcpy(image->data + static_cast<std::size_t>(y + k) * image->bytes_per_line + offset, from, span);
        return;
    }
    for (int k = 1; k <= rows; ++k) {
        for (int i = x; i < x + count; ++i) XPutPixel(image, i, y + k, XGetPixel(image, i, y));
    }
}

void X11WindowImage::Fill(unsigned long pixel)
{
    WaitUntilRead();
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) Set(x, y, pixel);
    }
}

void X11WindowImage::Put(Window window, GC gc, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    if (!shmAttached) {
        XPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        return;
    }
    // A small part (a falling card) is read by the server without a word
    // back: the completion event's wake-up would cost more than the whole
    // put, and copying the pixels through the connection nearly as much. The
    // image may then be written again before the server has read the part,
    // but every write of it is followed by a put of the pixels written, so a
    // late read shows what the next put shows anyway. A large part's
    // completion is waited for (WaitUntilRead), so that a whole new frame is
    // never read half-written.
    const std::size_t bytes = static_cast<std::size_t>(w) * h * (image->bits_per_pixel / 8);
    const bool small = bytes <= SMALL_PUT_BYTES;
    XShmPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), small ? False : True);
    if (!small) ++putsPending;
}

void X11WindowImage::WaitUntilRead()
{
    if (putsPending == 0) return;
    // Other events meanwhile stay queued, in order, for the program. A put on
    // a window destroyed meanwhile fails and completes never: the wait is
    // given up then, and after a while in any case.
    auto isCompletion = [](Display*, XEvent* e, XPointer type) { return e->type == *reinterpret_cast<int*>(type) ? True : False; };
    XFlush(display);
    for (int waited = 0; waited < 2000; waited += 20) {
        XEvent event;
        while (putsPending > 0 && XCheckIfEvent(display, &event, isCompletion, reinterpret_cast<XPointer>(&completionEvent))) --putsPending;
        if (putsPending == 0) return;
        if (gone != nullptr && *gone) break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, 20) > 0) XEventsQueued(display, QueuedAfterReading);
    }
    putsPending = 0;
}
