/*
 * Encodes an AVI movie with FFmpeg from pictures and sound that the caller supplies through
 * callbacks. The encoders are opened before the file is created, because the header is written
 * from their parameters. After that, each turn of the main loop encodes one picture and then the
 * sound up to that picture's end, which keeps the two streams in step. Both encoders are drained
 * before the trailer goes out. Any step that fails stores a reason and returns false, and the
 * destructor releases whatever had been set up by then.
 */
#include "platform/avi_writer.h"

#include <cmath>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

// FFmpeg's free functions take the address of a pointer and null it, so each deleter passes its
// own by-value copy.
struct CodecCtxDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecCtx = std::unique_ptr<AVCodecContext, CodecCtxDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// One object writes one movie: write does not reset what an earlier call left, such as audioDone_,
// so another file needs another object.
class AviOutput {
public:
    // Runs after every way out of write, so each raw handle is tested first; the unique_ptr
    // members free themselves afterwards.
    ~AviOutput() {
        if (sws_) sws_freeContext(sws_);
        if (fmt_) {
            // pb belongs to the format context, so the file is closed before the context is freed.
            if (opened_) avio_closep(&fmt_->pb);
            avformat_free_context(fmt_);
        }
    }

    bool write(const std::string& path, const AviSettings& settings, std::string* error) {
        err_ = error;
        // Zero frames is accepted and skips the loop; fps must be positive because the sound
        // arithmetic divides by it.
        if (settings.width <= 0 || settings.height <= 0 || settings.frames < 0 || settings.fps <= 0)
            return fail("bad movie size or rate");
        if (settings.withSound &&
            (settings.sampleRate <= 0 || settings.channels < 1 || settings.channels > 2))
            return fail("bad sound format");
        // The format is named outright, so the extension of path does not matter.
        if (avformat_alloc_output_context2(&fmt_, nullptr, "avi", path.c_str()) < 0 || !fmt_)
            return fail("no AVI muxer");
        if (!openVideo(settings)) return false;
        if (settings.withSound && !openAudio(settings)) return false;
        // Opening truncates an existing file, so it waits until the encoders have opened: bad
        // settings leave an old file untouched.
        if (avio_open(&fmt_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot create " + path);
        opened_ = true;
        if (avformat_write_header(fmt_, nullptr) < 0) return fail("cannot write the AVI header");

        // encode reuses this one packet for both streams.
        packet_.reset(av_packet_alloc());
        for (int i = 0; i < settings.frames; ++i) {
            if (!writeVideoFrame(settings, i)) return false;
            // The end is computed from the start of the movie each time, so rounding never adds
            // up: at 22050 Hz and 12 fps, picture 0 ends at sample 1837 and picture 1 at 3675. The
            // 64-bit product keeps long movies from overflowing.
            if (settings.withSound &&
                !writeAudioUntil(settings, static_cast<int64_t>(i + 1) * settings.sampleRate / settings.fps))
                return false;
        }
        if (!drain(video_.get(), videoStream_)) return false;
        if (audio_ && !drain(audio_.get(), audioStream_)) return false;
        if (av_write_trailer(fmt_) < 0) return fail("cannot finish the AVI file");
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement.
    bool fail(const std::string& why) {
        if (err_) *err_ = why;
        return false;
    }

    // Sets up the picture path: the callback fills rgb_, sws_ converts it into yuv_, and the
    // encoder reads yuv_. Needs fmt_ to exist already.
    bool openVideo(const AviSettings& settings) {
        const bool mjpeg = settings.codec == AviVideoCodec::Mjpeg;
        const AVCodec* codec = avcodec_find_encoder(mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
        if (!codec) return fail("no video encoder");
        videoStream_ = avformat_new_stream(fmt_, nullptr);
        video_.reset(avcodec_alloc_context3(codec));
        if (!videoStream_ || !video_) return fail("out of memory");
        AVCodecContext* c = video_.get();
        c->width = settings.width;
        c->height = settings.height;
        // One tick is one picture, so a picture's index serves as its timestamp.
        c->time_base = AVRational{1, settings.fps};
        c->framerate = AVRational{settings.fps, 1};
        c->pix_fmt = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
        c->gop_size = 12;
        // With this flag the encoder holds a fixed quantiser instead of aiming at a bit rate.
        // global_quality is in lambda units: quality 4 becomes 4 * 118 = 472.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * settings.quality;
        if (mjpeg) c->color_range = AVCOL_RANGE_JPEG;
        // Has to be set before avcodec_open2, which is where the encoder produces its global
        // header.
        if (fmt_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(c, codec, nullptr) < 0) return fail("cannot open the video encoder");
        // Copied after opening, so that the header data the encoder made is included.
        avcodec_parameters_from_context(videoStream_->codecpar, c);
        videoStream_->time_base = c->time_base;

        yuv_.reset(av_frame_alloc());
        yuv_->format = c->pix_fmt;
        yuv_->width = c->width;
        yuv_->height = c->height;
        if (av_frame_get_buffer(yuv_.get(), 0) < 0) return fail("out of memory");
        // Full-resolution chroma input: the default pairs pixels, and at an odd width takes one past the row.
        sws_ =
            sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGB24, settings.width, settings.height,
                           c->pix_fmt, SWS_BICUBIC | SWS_FULL_CHR_H_INP, nullptr, nullptr, nullptr);
        if (!sws_) return fail("no colour converter");
        // The scaler reads whole vector blocks past the end of a row: the source is a frame FFmpeg allocated
        // with the alignment and padding it needs.
        rgb_.reset(av_frame_alloc());
        if (!rgb_) return fail("out of memory");
        rgb_->format = AV_PIX_FMT_RGB24;
        rgb_->width = settings.width;
        rgb_->height = settings.height;
        if (av_frame_get_buffer(rgb_.get(), 0) < 0) return fail("out of memory");
        // Without a video callback the movie is black. Only the used bytes are cleared, since
        // linesize may be larger than width * 3.
        for (int y = 0; y < settings.height; ++y)
            std::memset(rgb_->data[0] + static_cast<ptrdiff_t>(y) * rgb_->linesize[0], 0,
                        static_cast<size_t>(settings.width) * 3);
        return true;
    }

    // The sound counterpart of openVideo; one tick is one sample frame, so timestamps count sample
    // frames.
    bool openAudio(const AviSettings& settings) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (!codec) return fail("no PCM encoder");
        audioStream_ = avformat_new_stream(fmt_, nullptr);
        audio_.reset(avcodec_alloc_context3(codec));
        if (!audioStream_ || !audio_) return fail("out of memory");
        AVCodecContext* c = audio_.get();
        c->sample_fmt = AV_SAMPLE_FMT_S16;
        c->sample_rate = settings.sampleRate;
        av_channel_layout_default(&c->ch_layout, settings.channels);
        c->time_base = AVRational{1, settings.sampleRate};
        if (avcodec_open2(c, codec, nullptr) < 0) return fail("cannot open the PCM encoder");
        avcodec_parameters_from_context(audioStream_->codecpar, c);
        audioStream_->time_base = c->time_base;
        return true;
    }

    bool writeVideoFrame(const AviSettings& settings, int index) {
        if (settings.video) settings.video(index, rgb_->data[0], rgb_->linesize[0]);
        // The encoder may still hold a reference to the last picture's buffer; this gives yuv_ a
        // buffer of its own before it is overwritten.
        if (av_frame_make_writable(yuv_.get()) < 0) return fail("out of memory");
        sws_scale(sws_, rgb_->data, rgb_->linesize, 0, settings.height, yuv_->data, yuv_->linesize);
        yuv_->pts = index;
        return encode(video_.get(), videoStream_, yuv_.get());
    }

    // Sends sound from audioDone_ up to but not including end, in chunks of at most one picture's
    // length. At 22050 Hz and 12 fps the chunk is 1837, so the second picture's 1838 samples go as
    // 1837 and then 1.
    bool writeAudioUntil(const AviSettings& settings, int64_t end) {
        // At least 1: a sample rate below fps would otherwise give empty chunks and a loop that
        // never ends.
        const int chunk = std::max(1, settings.sampleRate / settings.fps);
        while (audioDone_ < end) {
            int count = static_cast<int>(std::min<int64_t>(chunk, end - audioDone_));
            FramePtr frame(av_frame_alloc());
            frame->format = AV_SAMPLE_FMT_S16;
            frame->sample_rate = settings.sampleRate;
            frame->nb_samples = count;
            av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout);
            if (av_frame_get_buffer(frame.get(), 0) < 0) return fail("out of memory");
            auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
            // Samples the callback leaves alone, or all of them without a callback, are silence.
            std::fill(samples, samples + count * settings.channels, int16_t{0});
            if (settings.audio) settings.audio(audioDone_, samples, count);
            frame->pts = audioDone_;
            audioDone_ += count;
            if (!encode(audio_.get(), audioStream_, frame.get())) return false;
        }
        return true;
    }

    // Hands over one frame, then writes every packet the encoder has ready, which may be none. A
    // null frame tells the encoder that no more will come.
    bool encode(AVCodecContext* c, AVStream* stream, AVFrame* frame) {
        if (avcodec_send_frame(c, frame) < 0) return fail("encoding failed");
        for (;;) {
            int r = avcodec_receive_packet(c, packet_.get());
            // Neither is an error: the first means the encoder wants another frame, the second
            // that it is fully drained.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return fail("encoding failed");
            // avformat_write_header may have replaced the stream's time base, so the encoder's
            // ticks are converted rather than copied.
            av_packet_rescale_ts(packet_.get(), c->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            // Takes over the packet's data and leaves packet_ blank, ready for the next receive.
            if (av_interleaved_write_frame(fmt_, packet_.get()) < 0) return fail("cannot write a packet");
        }
    }

    bool drain(AVCodecContext* c, AVStream* stream) { return encode(c, stream, nullptr); }

    std::string* err_ = nullptr;
    AVFormatContext* fmt_ = nullptr;
    bool opened_ = false;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    CodecCtx video_;
    // Stays null without sound, which write tests before draining it.
    CodecCtx audio_;
    FramePtr yuv_;
    PacketPtr packet_;
    SwsContext* sws_ = nullptr;
    FramePtr rgb_;
    // Sample frames generated so far, and so the timestamp of the next chunk.
    int64_t audioDone_ = 0;
};

}  // namespace

// The local object closes the file as it goes out of scope, before the caller sees the result.
bool writeAvi(const std::string& path, const AviSettings& settings, std::string* error) {
    AviOutput out;
    return out.write(path, settings, error);
}

bool writeTestAvi(const std::string& path, int width, int height, int frames, int fps, bool withPcmSound) {
    AviSettings settings;
    settings.width = width;
    settings.height = height;
    settings.frames = frames;
    settings.fps = fps;
    settings.video = [width, height](int index, uint8_t* rgb, int pitch) {
        // Eight vertical bars that move one bar per frame.
        static const uint8_t bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                           {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
        for (int y = 0; y < height; ++y) {
            uint8_t* row = rgb + static_cast<ptrdiff_t>(y) * pitch;
            for (int x = 0; x < width; ++x) {
                // At width 320 a bar is 40 pixels wide: x = 100 shows colour 2 in frame 0 and
                // colour 3 in frame 1, so the bars move left and repeat after eight frames.
                const uint8_t* c = bars[(x * 8 / width + index) % 8];
                row[3 * x] = c[0];
                row[3 * x + 1] = c[1];
                row[3 * x + 2] = c[2];
            }
        }
    };
    settings.withSound = withPcmSound;
    settings.sampleRate = 22050;
    settings.channels = 1;
    // The phase comes from the absolute sample number, so the tone runs on unbroken from one chunk
    // to the next.
    settings.audio = [](int64_t first, int16_t* samples, int count) {
        for (int i = 0; i < count; ++i)
            samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * (first + i) / 22050.0));
    };
    return writeAvi(path, settings);
}

}  // namespace platform
