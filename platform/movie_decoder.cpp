#include "platform/movie_decoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/mixer.h"
#include "platform/regular_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

AVPixelFormat avFormatOf(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::Rgb555:
            return AV_PIX_FMT_RGB555LE;
        case PixelLayout::Rgb565:
            return AV_PIX_FMT_RGB565LE;
        case PixelLayout::Xrgb8888:
            break;
    }
    return AV_PIX_FMT_BGR0;  // bytes B, G, R, 0: the little-endian 0x00RRGGBB word
}

// A broken file can make a decoder reject packet after packet; give up after this many in a row.
constexpr int kMaxBadPackets = 64;

constexpr int kIoBufferSize = 64 * 1024;

// FFmpeg reads the movie through the descriptor the game opened, never by opening the path itself (which
// would block on a FIFO).
int readFd(void* opaque, uint8_t* buf, int size) {
    const int fd = *static_cast<int*>(opaque);
    for (;;) {
        const ssize_t n = ::read(fd, buf, static_cast<size_t>(size));
        if (n > 0) return static_cast<int>(n);
        if (n == 0) return AVERROR_EOF;
        if (errno != EINTR) return AVERROR(errno);
    }
}

int64_t seekFd(void* opaque, int64_t offset, int whence) {
    const int fd = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

}  // namespace

struct MovieDecoder::State {
    std::string path;
    int fd = -1;  // open from open() to close(): a rewind reads the same file again
    AVIOContext* io = nullptr;
    PixelLayout layout = PixelLayout::Xrgb8888;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVFrame* scaled = nullptr;  // the scaler's output, aligned and padded as its vector code needs
    AVPacket* packet = nullptr;
    bool inputDone = false;
    bool monoSource = false;
    std::vector<int16_t> resampled;
    int64_t framesOut = 0;
    double frameMs = 1000.0 / 15;

    ~State() { closeFd(); }

    void closeFd() {
        closeFile();
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void closeFile() {
        if (sws) sws_freeContext(sws);
        sws = nullptr;
        swr_free(&swr);
        av_frame_free(&frame);
        av_frame_free(&audioFrame);
        av_frame_free(&scaled);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (fmt) avformat_close_input(&fmt);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        videoIndex = audioIndex = -1;
        inputDone = false;
        framesOut = 0;
    }

    static AVCodecContext* openDecoder(AVStream* stream) {
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec) return nullptr;
        AVCodecContext* c = avcodec_alloc_context3(codec);
        if (!c) return nullptr;
        c->thread_count = 1;  // the movie thread is the decoding thread
        if (avcodec_parameters_to_context(c, stream->codecpar) < 0 || avcodec_open2(c, codec, nullptr) < 0)
            avcodec_free_context(&c);
        return c;
    }

    bool openFile() {
        if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0) return false;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
        if (!buffer) return false;
        io = avio_alloc_context(buffer, kIoBufferSize, 0, &fd, readFd, nullptr, seekFd);
        if (!io) {
            av_free(buffer);
            return false;
        }
        fmt = avformat_alloc_context();
        if (!fmt) return false;
        fmt->pb = io;
        // On failure the format context is freed; the I/O context stays ours.
        if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return false;
        if (avformat_find_stream_info(fmt, nullptr) < 0) return false;
        videoIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoIndex < 0) return false;
        AVStream* vs = fmt->streams[videoIndex];
        video = openDecoder(vs);
        if (!video || video->width <= 0 || video->height <= 0) return false;
        AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
        if (rate.num > 0 && rate.den > 0) frameMs = 1000.0 * rate.den / rate.num;

        audioIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
        if (audioIndex >= 0) {
            audio = openDecoder(fmt->streams[audioIndex]);
            if (audio) {
                AVChannelLayout in{};
                if (audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || audio->ch_layout.nb_channels == 0)
                    av_channel_layout_default(&in, std::max(1, audio->ch_layout.nb_channels));
                else
                    av_channel_layout_copy(&in, &audio->ch_layout);
                // Mono is resampled as mono and then doubled: the resampler's own upmix would lower it by 3
                // dB.
                monoSource = in.nb_channels == 1;
                AVChannelLayout out{};
                av_channel_layout_default(&out, monoSource ? 1 : kMixChannels);
                bool ok = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, kMixRate, &in, audio->sample_fmt,
                                              audio->sample_rate, 0, nullptr) >= 0;
                if (!ok || swr_init(swr) < 0) {
                    swr_free(&swr);
                    avcodec_free_context(&audio);
                }
                av_channel_layout_uninit(&in);
            }
            // A movie whose sound cannot be decoded still plays its pictures.
            if (!audio) audioIndex = -1;
        }
        frame = av_frame_alloc();
        audioFrame = av_frame_alloc();
        packet = av_packet_alloc();
        return frame && audioFrame && packet;
    }

    void takeAudio(std::vector<int16_t>& out) {
        const int channels = monoSource ? 1 : kMixChannels;
        while (avcodec_receive_frame(audio, audioFrame) == 0) {
            int room = swr_get_out_samples(swr, audioFrame->nb_samples);
            if (room > 0) {
                resampled.resize(static_cast<size_t>(room) * channels);
                uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(resampled.data())};
                int got = swr_convert(swr, dst, room, const_cast<const uint8_t**>(audioFrame->extended_data),
                                      audioFrame->nb_samples);
                for (int i = 0; i < got; ++i) {
                    for (int c = 0; c < kMixChannels; ++c)
                        out.push_back(resampled[static_cast<size_t>(i) * channels + (monoSource ? 0 : c)]);
                }
            }
            av_frame_unref(audioFrame);
        }
    }

    // (Re)allocates the scaler's output frame for a w x h picture in the chosen layout.
    bool scaledBuffer(int w, int h) {
        if (scaled && scaled->width == w && scaled->height == h) return true;
        av_frame_free(&scaled);
        scaled = av_frame_alloc();
        if (!scaled) return false;
        scaled->format = avFormatOf(layout);
        scaled->width = w;
        scaled->height = h;
        if (av_frame_get_buffer(scaled, 0) < 0) {
            av_frame_free(&scaled);
            return false;
        }
        return true;
    }

    bool convert(VideoFrame& out) {
        const int w = frame->width, h = frame->height;
        if (w <= 0 || h <= 0) return false;
        sws = sws_getCachedContext(sws, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                   avFormatOf(layout), SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws || !scaledBuffer(w, h)) return false;
        // The scaler writes whole vector blocks, past the end of a row and of the picture for some widths:
        // it gets a frame FFmpeg allocated, and the rows are copied out tightly packed.
        if (sws_scale(sws, frame->data, frame->linesize, 0, h, scaled->data, scaled->linesize) != h)
            return false;
        out.width = w;
        out.height = h;
        out.pitch = w * bytesPerPixel(layout);
        out.pixels.resize(static_cast<size_t>(out.pitch) * h);
        av_image_copy_plane(out.pixels.data(), out.pitch, scaled->data[0], scaled->linesize[0], out.pitch, h);

        AVStream* vs = fmt->streams[videoIndex];
        int64_t ts = frame->best_effort_timestamp;
        if (ts != AV_NOPTS_VALUE) {
            if (vs->start_time != AV_NOPTS_VALUE) ts -= vs->start_time;
            out.timeMs = av_rescale_q(ts, vs->time_base, AVRational{1, 1000});
        } else {
            out.timeMs = static_cast<int64_t>(framesOut * frameMs);
        }
        ++framesOut;
        return true;
    }

    bool next(VideoFrame& out, std::vector<int16_t>& audioOut) {
        int bad = 0;
        for (;;) {
            int r = avcodec_receive_frame(video, frame);
            if (r == 0) {
                bool ok = convert(out);
                av_frame_unref(frame);
                return ok;
            }
            if (r != AVERROR(EAGAIN)) return false;  // end of stream or a decoder failure
            if (inputDone) return false;

            r = av_read_frame(fmt, packet);
            if (r < 0) {
                // End of input: drain what the decoders still hold.
                inputDone = true;
                avcodec_send_packet(video, nullptr);
                if (audio) {
                    avcodec_send_packet(audio, nullptr);
                    takeAudio(audioOut);
                }
                continue;
            }
            if (packet->stream_index == videoIndex) {
                r = avcodec_send_packet(video, packet);
                bad = r < 0 && r != AVERROR(EAGAIN) ? bad + 1 : 0;
            } else if (audio && packet->stream_index == audioIndex) {
                if (avcodec_send_packet(audio, packet) == 0) takeAudio(audioOut);
            }
            av_packet_unref(packet);
            if (bad > kMaxBadPackets) return false;
        }
    }
};

MovieDecoder::MovieDecoder() : s_(std::make_unique<State>()) {}

MovieDecoder::~MovieDecoder() = default;

bool MovieDecoder::open(const std::string& path, PixelLayout layout) {
    close();
    // A broken movie is reported by the result, not by FFmpeg's console chatter.
    av_log_set_level(AV_LOG_FATAL);
    s_->path = path;
    s_->layout = layout;
    // Only a regular file: anything else in its place is a missing movie.
    s_->fd = openRegularFile(path);
    // A movie counts as readable once its first frame decodes; then it starts again from the top.
    VideoFrame first;
    std::vector<int16_t> sound;
    bool ok = s_->openFile() && s_->next(first, sound) && rewind();
    if (!ok) close();
    return ok;
}

void MovieDecoder::close() {
    s_->closeFd();
}

bool MovieDecoder::isOpen() const {
    return s_->fmt && s_->video;
}

bool MovieDecoder::rewind() {
    // Reopening is the one rewind every container and codec agrees with.
    s_->closeFile();
    return s_->openFile();
}

bool MovieDecoder::nextFrame(VideoFrame& frame, std::vector<int16_t>& audio) {
    return isOpen() && s_->next(frame, audio);
}

int MovieDecoder::width() const {
    return s_->video ? s_->video->width : 0;
}

int MovieDecoder::height() const {
    return s_->video ? s_->video->height : 0;
}

bool MovieDecoder::hasAudio() const {
    return s_->audio != nullptr;
}

double MovieDecoder::frameMs() const {
    return s_->frameMs;
}

}  // namespace platform
