/*
 * Draws a tree of display objects through SDL and keeps the textures it needs between frames.
 * drawStage first looks for an opaque leaf that hides the whole screen, then draw walks the tree
 * from back to front, handing transform, alpha and clip down through drawNode to drawLeaf. Shapes
 * become rectangles or triangles, while pictures and texts come from caches. With the software
 * renderer, upright pictures and texts prefer copies already made at the drawn size or colour,
 * because scaling and tinting would cost every frame. Whatever changes a cached entry must keep
 * the byte counters in step, since endFrame evicts by them before it advances the frame number.
 */
#include "engine/platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Loop.h"

namespace engine::platform {
namespace {

constexpr double pi = 3.14159265358979323846;
// 192 MiB holds 48 pictures of 1024x1024 at four bytes a pixel. The limit is soft: entries used in
// the current frame stay even above it.
constexpr std::size_t imageBudget = 192u << 20;  // bytes of texture memory kept for images
constexpr std::size_t textBudget = 64u << 20;    // and for texts
constexpr std::size_t bakedBudget = 64u << 20;   // and for copies with their modulation applied

// The extra alpha scales the colour's own: 1 times 0.5 gives 127.5, rounded to 128. Components
// outside 0..1 are clamped rather than wrapped.
SDL_Color toSdl(Color c, double alpha) {
    auto u8 = [](double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a * alpha)};
}

// Counts four bytes a pixel for the decoded pixels and again for the texture, so 100x50 with one
// of them is 20000. An entry holding neither counts 0, which lets a fresh or emptied one be
// subtracted without upsetting the totals.
template <class T>
std::size_t bytesOf(const T& tex) {
    return std::size_t(tex.width) * tex.height * 4 * ((tex.source ? 1 : 0) + (tex.texture ? 1 : 0));
}

// The decoded pixels in the one format the software paths read.
SurfacePtr asArgb(SurfacePtr s) {
    // Null passes through, and a failed conversion also gives null because the original is
    // released either way.
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

// Mirroring and a half turn pass this test too, so callers that need an upright picture also check
// that a and d are positive.
bool axisAligned(const Transform& t) { return std::fabs(t.b) < 1e-9 && std::fabs(t.c) < 1e-9; }

// The square root of the area scale, one figure for both axes: scales of 2 and 8 give 4, and
// rotation does not change it. It turns stroke widths into pixels and sets how finely curves are
// divided.
double densityOf(const Transform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// Boxes that merely touch count as meeting, so the culling errs towards drawing; an empty
// rectangle meets nothing.
bool intersectsRect(const Bounds& b, const SDL_Rect& r) {
    return b.right() >= r.x && b.x <= r.x + r.w && b.bottom() >= r.y && b.y <= r.y + r.h && r.w > 0 &&
           r.h > 0;
}

// Rounds outwards so that partly covered pixels stay inside: 1.2 to 3.5 becomes 1 to 4, a width of
// 3.
SDL_Rect pixelRect(const Bounds& b) {
    int l = static_cast<int>(std::floor(b.x)), t = static_cast<int>(std::floor(b.y));
    int r = static_cast<int>(std::ceil(b.right())), bo = static_cast<int>(std::ceil(b.bottom()));
    return {l, t, std::max(0, r - l), std::max(0, bo - t)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    // No overlap comes back as a zero size, which drawNode takes as the sign to skip the group.
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

// Drops repeated points, including a last one equal to the first.
void dedupe(std::vector<Point>& p, bool closed) {
    // The tolerance also keeps out edges so short that strokeOutline would divide by a length near
    // zero.
    auto same = [](Point a, Point b) { return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6; };
    std::vector<Point> out;
    out.reserve(p.size());
    for (const Point& q : p)
        if (out.empty() || !same(out.back(), q)) out.push_back(q);
    if (closed && out.size() > 1 && same(out.front(), out.back())) out.pop_back();
    p.swap(out);
}

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line o-a the
// point b lies.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Ear clipping for simple polygons (convex or not); indices into p, three per triangle.
void triangulate(const std::vector<Point>& p, std::vector<int>& out) {
    out.clear();
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    // The sum gives twice the signed area, and its sign makes the tests below work for either
    // winding. A 2x2 square listed as (0,0), (2,0), (2,2), (0,2) sums to 8, so sign is 1.
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Point &a = p[i], &b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area == 0) return;
    const double sign = area > 0 ? 1 : -1;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    auto inside = [&](Point q, Point a, Point b, Point c) {
        double d1 = cross(a, b, q) * sign, d2 = cross(b, c, q) * sign, d3 = cross(c, a, q) * sign;
        // Strict comparisons: a point lying exactly on the triangle's edge does not stop it from
        // being an ear.
        return d1 > 0 && d2 > 0 && d3 > 0;
    };
    // v holds the corners still to be cut. A pass either removes one of them or returns through
    // the fan below, so the loop ends.
    while (v.size() > 3) {
        const int m = static_cast<int>(v.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            double turn = cross(p[ia], p[ib], p[ic]) * sign;
            if (turn == 0) {  // collinear: the middle point adds nothing
                v.erase(v.begin() + i);
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex
            // A convex corner can be cut off when no other remaining corner lies inside the
            // triangle it forms with its neighbours.
            bool ear = true;
            for (int j = 0; j < m && ear; ++j) {
                int k = v[j];
                if (k == ia || k == ib || k == ic) continue;
                if (inside(p[k], p[ia], p[ib], p[ic])) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {  // not simple after all: a fan of what is left draws something sensible
            for (std::size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
            return;
        }
    }
    if (v.size() == 3) out.insert(out.end(), {v[0], v[1], v[2]});
}

// Keyed by the polygon's serial. The weak pointer shows when the polygon is gone without keeping
// it alive, and the vertices are those the triangles were made from.
struct PolygonCache {
    std::weak_ptr<const DisplayObject> object;
    std::vector<Point> vertices;
    std::vector<int> triangles;
};

std::unordered_map<std::uint64_t, PolygonCache>& polygonCache() {
    static std::unordered_map<std::uint64_t, PolygonCache> c;
    return c;
}

// Reuses the triangles while the cleaned vertices are exactly equal. They are in local units, so
// moving, scaling or recolouring a polygon costs no new triangulation. The indices refer to
// cleaned, not to the polygon's raw vertex list.
const std::vector<int>& trianglesOf(const PolygonShape& poly, const std::vector<Point>& cleaned) {
    auto& cache = polygonCache();
    auto it = cache.find(poly.serial());
    if (it != cache.end() && it->second.vertices.size() == cleaned.size() &&
        std::equal(cleaned.begin(), cleaned.end(), it->second.vertices.begin(),
                   [](Point a, Point b) { return a.x == b.x && a.y == b.y; }))
        return it->second.triangles;
    // The sweep drops entries whose polygon has died. Living ones stay, so the cache may remain
    // above 4096.
    if (cache.size() > 4096) std::erase_if(cache, [](const auto& e) { return e.second.object.expired(); });
    PolygonCache& entry = cache[poly.serial()];
    entry.object = poly.weak_from_this();
    entry.vertices = cleaned;
    triangulate(cleaned, entry.triangles);
    return entry.triangles;
}

void roundedOutline(double w, double h, double r, double density, std::vector<Point>& out) {
    out.clear();
    // No more than half the shorter side: a radius of 15 in a 40x20 box becomes 10. At zero the
    // four plain corners are returned.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        out = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        return;
    }
    // Density affects the number of steps and not the size: radius 10 at density 2 gives 6 + 2 = 8
    // steps, so 9 points for each corner.
    int seg = std::clamp(static_cast<int>(r * density / 3) + 2, 2, 24);
    const Point centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
    for (int c = 0; c < 4; ++c) {
        double start = -pi / 2 + c * pi / 2;  // clockwise on screen from the top-right corner
        // Both ends of the arc are included; the straight sides appear as the joins between one
        // corner's last point and the next one's first.
        for (int i = 0; i <= seg; ++i) {
            double a = start + (pi / 2) * i / seg;
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
}

void circleOutline(double r, double density, std::vector<Point>& out) {
    out.clear();
    // Radius 50 at density 1 gives 30 + 8 = 38 points. The first is not repeated at the end, as
    // the outline is closed by whoever draws it.
    int seg = std::clamp(static_cast<int>(r * density * 0.6) + 8, 12, 160);
    for (int i = 0; i < seg; ++i) {
        double a = 2 * pi * i / seg;
        out.push_back({r + r * std::cos(a), r + r * std::sin(a)});
    }
}

}  // namespace

// Puts the top left of the visible area at pixel 0,0. With area.x at -20 and a scale of 2, tx is
// 40, so content x -20 lands on 0. Platform::toContent goes the other way, and the two must agree
// or touches miss what is drawn.
Transform contentToPixels() {
    Bounds area = visibleArea();
    double s = loop::contentScale();
    Transform t;
    t.a = s;
    t.d = s;
    t.tx = -area.x * s;
    t.ty = -area.y * s;
    return t;
}

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), baked_(sdl) {
    SDL_RendererInfo info{};
    // If the query fails the renderer counts as a GPU one, and the software shortcuts stay off.
    software_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
Renderer::~Renderer() = default;

void Renderer::drawStage(int pixelWidth, int pixelHeight) {
    Pass pass;
    pass.toPixels = contentToPixels();
    pass.pixelsPerUnit = loop::contentScale();
    pass.clip = {0, 0, pixelWidth, pixelHeight};
    // findCover reads the clip from pass_, so this has to be set before the search.
    pass_ = pass;
    cover_ = nullptr;
    coverPath_.clear();
    findCover(stage(), pass.toPixels, 0);
    // A clip left in place would limit the software clear or the drawing that follows.
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (!cover_) {  // an opaque cover of the whole screen overwrites every pixel anyway
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    draw(stage(), pass);
    // Dropped in case the walk did not reach the cover; otherwise a later draw of some other tree
    // would skip nodes because of it.
    cover_ = nullptr;
}

namespace {
// Covers sit near the top of the tree (a layer's background, an overlay's backdrop): looking
// deeper would cost a walk of every row of every list, each frame.
constexpr int coverSearchDepth = 3;
}  // namespace

void Renderer::findCover(const DisplayObject& o, const Transform& parent, int depth) {
    // Anything translucent lets what is behind show through, and a group's alpha applies to its
    // whole subtree, so neither is searched.
    if (!o.isVisible || o.alpha < 1) return;
    const Transform t = parent * o.localTransform();
    if (o.kind() != Kind::group) {
        if (covers(o, t, pass_.clip)) cover_ = &o;
        return;
    }
    const auto& g = static_cast<const Group&>(o);
    // A clipping group could cut its child smaller than the screen, so what it holds cannot serve
    // as a cover.
    if (g.clip || depth >= coverSearchDepth) return;
    // Records the groups leading down to the cover, and the entry is removed again when the
    // subtree has none. drawNode needs the path because it has to enter these groups while it
    // skips their hidden siblings.
    coverPath_.push_back(&o);
    const auto& kids = g.children();
    // Later children draw over earlier ones, so the search runs from the last and the first hit
    // hides the most.
    for (auto it = kids.rbegin(); it != kids.rend() && !cover_; ++it) findCover(**it, t, depth + 1);
    if (!cover_) coverPath_.pop_back();
}

bool Renderer::covers(const DisplayObject& leaf, const Transform& t, const SDL_Rect& clip) {
    if (!axisAligned(t) || t.a <= 0 || t.d <= 0) return false;
    Bounds b = t.applyBox(leaf.localBox());
    bool opaque = false;
    if (leaf.kind() == Kind::image) {
        const auto& img = static_cast<const Image&>(leaf);
        // Looking up the texture may decode the file. Opacity is worked out for the software
        // renderer alone, so on a GPU no picture becomes a cover.
        Tex* tex = img.tint.a >= 1 ? imageTexture(img.file) : nullptr;
        opaque = tex && tex->opaque;
        // Pictures are drawn at whole pixels.
        b = {double(std::lround(b.x)), double(std::lround(b.y)),
             double(std::lround(b.right()) - std::lround(b.x)),
             double(std::lround(b.bottom()) - std::lround(b.y))};
    } else if (leaf.kind() == Kind::rect) {
        const auto& r = static_cast<const RectShape&>(leaf);
        // The tint and the fill must be solid on their own; a stroked rectangle is ruled out.
        // Leaves that are neither image nor rect leave opaque false.
        opaque = r.fillColor.a >= 1 && r.strokeWidth <= 0;
    }
    return opaque && b.x <= clip.x && b.y <= clip.y && b.right() >= clip.x + clip.w &&
           b.bottom() >= clip.y + clip.h;
}

void Renderer::draw(const DisplayObject& root, const Pass& pass) {
    pass_ = pass;
    stats_ = {};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // A value no real clip has, so the first setClip gets through to SDL. It also discards what
    // was remembered from the last draw, which ended by clearing the clip behind setClip's back.
    currentClip_ = {-1, -1, -1, -1};
    setClip(pass.clip);
    // The root's own placement counts (a captured group keeps its scale and rotation).
    drawNode(root, pass.toPixels, 1.0, pass.clip, true);
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::setClip(const SDL_Rect& r) {
    // Siblings mostly share their clip, so repeating the same one costs no call to SDL.
    if (r.x == currentClip_.x && r.y == currentClip_.y && r.w == currentClip_.w && r.h == currentClip_.h)
        return;
    currentClip_ = r;
    SDL_RenderSetClipRect(sdl_, &r);
}

// Draws one node and, for a group, its children in order, so later ones end up on top. Transform,
// alpha and clip are handed down by value of the path: each level combines its own with its
// parent's.
void Renderer::drawNode(const DisplayObject& o, const Transform& parent, double parentAlpha,
                        const SDL_Rect& clip, bool root) {
    bool visible = o.isVisible && o.alpha > 0;
    // Lets a hidden or faded group be drawn as the root; its own alpha is left out below as well,
    // while its descendants keep theirs.
    if (root && pass_.ignoreRootVisibility) visible = true;
    if (!visible) return;
    if (cover_) {
        // While a cover is pending, the nodes met come before it in drawing order and would be
        // painted over. Only the groups on its path are entered; reaching the cover itself ends
        // the skipping.
        const bool holdsCover = std::find(coverPath_.begin(), coverPath_.end(), &o) != coverPath_.end();
        if (&o == cover_) {
            cover_ = nullptr;  // from here on everything shows
        } else if (!holdsCover) {
            ++stats_.skipped;  // behind the cover
            return;
        }
    }
    const double alpha = std::min(1.0, parentAlpha * (root && pass_.ignoreRootVisibility ? 1.0 : o.alpha));
    const Transform t = parent * o.localTransform();
    if (o.kind() != Kind::group) {
        Bounds box = t.applyBox(o.localBox());
        if (auto* s = dynamic_cast<const Shape*>(&o); s && s->strokeWidth > 0) {
            // A stroke straddles the outline, so the box is widened before the culling test: width
            // 4 at density 2 adds 8 pixels on each side.
            double m = s->strokeWidth * densityOf(t);
            box = {box.x - m, box.y - m, box.width + 2 * m, box.height + 2 * m};
        }
        if (!intersectsRect(box, clip)) {
            ++stats_.skipped;
            return;
        }
        setClip(clip);
        drawLeaf(o, t, alpha);
        ++stats_.drawn;
        return;
    }
    const auto& g = static_cast<const Group&>(o);
    // A group that declares its box is judged by it, which saves visiting its children when it is
    // out of sight.
    if (g.declaredBox && !g.clip && !intersectsRect(t.applyBox(*g.declaredBox), clip)) {
        ++stats_.skipped;
        return;
    }
    SDL_Rect inner = clip;
    if (g.clip && !pass_.ignoreClips) {
        // Nested clips narrow step by step, since each is cut with the one inherited. With
        // ignoreClips the inherited one stays in force, so scrolled-out content is drawn too.
        inner = intersect(clip, pixelRect(t.applyBox({0, 0, g.clipSize.width, g.clipSize.height})));
        if (inner.w <= 0 || inner.h <= 0) {
            ++stats_.skipped;
            return;
        }
    }
    for (const auto& child : g.children()) drawNode(*child, t, alpha, inner, false);
}

void Renderer::drawLeaf(const DisplayObject& o, const Transform& t, double alpha) {
    const double density = densityOf(t);
    switch (o.kind()) {
        case Kind::image: {
            const auto& img = static_cast<const Image&>(o);
            Color mod = img.tint;
            mod.a *= static_cast<float>(alpha);
            drawImage(o, img.file, {0, 0, img.width, img.height}, nullptr, t, mod);
            return;
        }
        case Kind::sprite: {
            const auto& sp = static_cast<const Sprite&>(o);
            Tex* tex = imageTexture(sp.file);
            if (!tex || sp.sheet.frameWidth <= 0 || sp.sheet.frameHeight <= 0) return;
            int fw = static_cast<int>(sp.sheet.frameWidth), fh = static_cast<int>(sp.sheet.frameHeight);
            // Frames count from 1, row by row. In a sheet 256 wide with frames of 64 there are 4
            // columns, so frame 6 has index 5 and starts at column 1, row 1. Frame 0 or less shows
            // the first one.
            int cols = std::max(1, tex->width / std::max(1, fw));
            int index = std::max(0, sp.frame - 1);
            SDL_Rect src{(index % cols) * fw, (index / cols) * fh, fw, fh};
            drawImage(o, sp.file, {0, 0, sp.width, sp.height}, &src, t, {1, 1, 1, static_cast<float>(alpha)});
            return;
        }
        case Kind::rect: {
            const auto& r = static_cast<const RectShape&>(o);
            SDL_Color fill = toSdl(r.fillColor, alpha);
            // An upright fill goes out as one rectangle. A fully transparent one takes the other
            // branch, where fillOutline returns at once.
            if (axisAligned(t) && fill.a > 0) {
                Bounds b = t.applyBox({0, 0, r.width, r.height});
                SDL_SetRenderDrawColor(sdl_, fill.r, fill.g, fill.b, fill.a);
                SDL_FRect fr{float(b.x), float(b.y), float(b.width), float(b.height)};
                // Opaque fills (backgrounds, rows) need no blending: far cheaper in software.
                if (fill.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(sdl_, &fr);
                // Put back because the other drawing code counts on blending being the current
                // mode.
                if (fill.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
                // Both branches leave the corners in pixels here, as the stroke below reads them.
                scratch_ = {t.apply({0, 0}), t.apply({r.width, 0}), t.apply({r.width, r.height}),
                            t.apply({0, r.height})};
            } else {
                scratch_ = {t.apply({0, 0}), t.apply({r.width, 0}), t.apply({r.width, r.height}),
                            t.apply({0, r.height})};
                fillOutline(scratch_, true, fill);
            }
            if (r.strokeWidth > 0)
                strokeOutline(scratch_, true, r.strokeWidth * density, toSdl(r.strokeColor, alpha));
            return;
        }
        case Kind::roundedRect: {
            const auto& r = static_cast<const RoundedRectShape&>(o);
            // The outline is made in local units and then transformed point by point, so it also
            // works for rotated and mirrored shapes.
            roundedOutline(r.width, r.height, r.cornerRadius, density, scratch_);
            for (Point& p : scratch_) p = t.apply(p);
            fillOutline(scratch_, true, toSdl(r.fillColor, alpha));
            if (r.strokeWidth > 0)
                strokeOutline(scratch_, true, r.strokeWidth * density, toSdl(r.strokeColor, alpha));
            return;
        }
        case Kind::circle: {
            const auto& c = static_cast<const CircleShape&>(o);
            circleOutline(c.radius, density, scratch_);
            for (Point& p : scratch_) p = t.apply(p);
            fillOutline(scratch_, true, toSdl(c.fillColor, alpha));
            if (c.strokeWidth > 0)
                strokeOutline(scratch_, true, c.strokeWidth * density, toSdl(c.strokeColor, alpha));
            return;
        }
        case Kind::polygon: {
            const auto& poly = static_cast<const PolygonShape&>(o);
            std::vector<Point> local = poly.vertices;
            // Done on a copy; the stroke and the triangles then share the same cleaned points.
            dedupe(local, true);
            if (local.size() < 3) return;
            const std::vector<int>& tris = trianglesOf(poly, local);
            SDL_Color fill = toSdl(poly.fillColor, alpha);
            if (fill.a > 0 && !tris.empty()) {
                vertices_.clear();
                // One vertex for each point of local in the same order, because the cached indices
                // point into that list.
                for (const Point& p : local) {
                    Point q = t.apply(p);
                    vertices_.push_back({{float(q.x), float(q.y)}, fill, {0, 0}});
                }
                SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), int(vertices_.size()), tris.data(),
                                   int(tris.size()));
            }
            if (poly.strokeWidth > 0) {
                scratch_.clear();
                for (const Point& p : local) scratch_.push_back(t.apply(p));
                strokeOutline(scratch_, true, poly.strokeWidth * density, toSdl(poly.strokeColor, alpha));
            }
            return;
        }
        case Kind::line: {
            const auto& l = static_cast<const LineShape&>(o);
            scratch_.clear();
            for (const Point& p : l.points) scratch_.push_back(t.apply(p));
            // Thin lines keep at least one pixel: width 0.2 at density 2 would be 0.4 and is drawn
            // as 1.
            strokeOutline(scratch_, false, std::max(l.strokeWidth * density, 1.0),
                          toSdl(l.strokeColor, alpha));
            return;
        }
        case Kind::text:
            drawText(static_cast<const Text&>(o), t, alpha);
            return;
        case Kind::group:
            return;
    }
}

void Renderer::fillOutline(const std::vector<Point>& px, bool convex, SDL_Color color) {
    if (color.a == 0 || px.size() < 3) return;
    vertices_.clear();
    indices_.clear();
    for (const Point& p : px) vertices_.push_back({{float(p.x), float(p.y)}, color, {0, 0}});
    if (convex) {
        // A fan from the first point: five points give 0-1-2, 0-2-3 and 0-3-4. This holds for
        // convex outlines alone; others go through triangulate.
        for (int i = 1; i + 1 < int(px.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    } else {
        triangulate(px, indices_);
    }
    if (indices_.empty()) return;
    SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

// Turns the outline into a band: two vertices for each point, one on either side, then two
// triangles for each edge. Input is in pixels and so is width. An open outline ends flush with its
// end points.
void Renderer::strokeOutline(const std::vector<Point>& input, bool closed, double width, SDL_Color color) {
    if (color.a == 0 || width <= 0) return;
    std::vector<Point> p = input;
    dedupe(p, closed);
    const int n = static_cast<int>(p.size());
    if (n < 2) return;
    const double hw = width / 2;
    auto normal = [&](int i, int j) {  // unit normal of the edge i -> j
        // len is not zero, since dedupe has just removed neighbouring points that coincide.
        double dx = p[j].x - p[i].x, dy = p[j].y - p[i].y, len = std::hypot(dx, dy);
        return Point{-dy / len, dx / len};
    };
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < n; ++i) {
        // The ends of an open line have a single edge, and the missing normal stays zero in the
        // sum.
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Point nPrev = hasPrev ? normal((i + n - 1) % n, i) : Point{};
        Point nNext = hasNext ? normal(i, (i + 1) % n) : Point{};
        Point m{nPrev.x + nNext.x, nPrev.y + nNext.y};
        double len = std::hypot(m.x, m.y);
        double offset = hw;
        // The two normals cancel when the line doubles straight back, so there is no middle
        // direction and one edge's normal is used.
        if (len < 1e-9) {
            m = hasNext ? nNext : nPrev;
        } else {
            m = {m.x / len, m.y / len};
            Point ref = hasPrev ? nPrev : nNext;
            // The cosine of half the turn says how far the joint must reach to keep the band's
            // width. For a right angle it is 0.707, so a half width of 5 becomes 7.07; the floor
            // of 0.25 stops very sharp corners at 20.
            double cosine = m.x * ref.x + m.y * ref.y;
            offset = hw / std::max(cosine, 0.25);  // miter, limited at sharp corners
        }
        vertices_.push_back({{float(p[i].x + m.x * offset), float(p[i].y + m.y * offset)}, color, {0, 0}});
        vertices_.push_back({{float(p[i].x - m.x * offset), float(p[i].y - m.y * offset)}, color, {0, 0}});
    }
    int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        // The remainder closes the ring: with four points, edge 3 joins vertices 6 and 7 to 0 and
        // 1.
        int a = 2 * i, b = 2 * ((i + 1) % n);
        indices_.insert(indices_.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

namespace {

bool fullyOpaque(SDL_Surface& s) {
    // Needs ARGB8888 pixels, as alpha is read from the top byte. If the lock fails the answer is
    // false, which costs some blending but cannot hide transparency.
    if (SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s.h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
    return opaque;
}

}  // namespace

// Blending a picture without transparency at full alpha gives its own pixels; copying them is
// far cheaper in software (the background and the row strips fill most of every frame).
void Renderer::setBlend(Tex& tex, Uint8 alpha) {
    SDL_SetTextureBlendMode(tex.texture.get(),
                            tex.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Renderer::drawTextured(Tex& tex, const SDL_Rect& src, const Bounds& box, const Transform& t, Color mod) {
    SDL_Color c = toSdl(mod, 1.0);
    // May turn the decoded pixels into a texture here, on the first draw that needs one.
    if (c.a == 0 || !makeTexture(tex)) return;
    if (axisAligned(t)) {
        Bounds b = t.applyBox(box);
        SDL_FRect dst{float(b.x), float(b.y), float(b.width), float(b.height)};
        SDL_SetTextureColorMod(tex.texture.get(), c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex.texture.get(), c.a);
        setBlend(tex, c.a);
        // The destination is a plain box and cannot express mirroring, so a negative scale is
        // passed on as flip flags.
        int flip = (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(sdl_, tex.texture.get(), &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(sdl_, tex.texture.get(), &src, &dst);
        return;
    }
    // Geometry ignores the texture's colour and alpha modulation: the vertices carry them.
    const float u0 = float(src.x) / tex.width, v0 = float(src.y) / tex.height;
    // Texture coordinates are fractions of the whole texture: a part from 64 to 128 in a width of
    // 256 runs from 0.25 to 0.5.
    const float u1 = float(src.x + src.w) / tex.width, v1 = float(src.y + src.h) / tex.height;
    const Point corners[4] = {t.apply({box.x, box.y}), t.apply({box.right(), box.y}),
                              t.apply({box.right(), box.bottom()}), t.apply({box.x, box.bottom()})};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{float(corners[i].x), float(corners[i].y)}, c, uv[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(tex.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture.get(), 255);
    setBlend(tex, 0);  // the vertices may carry any alpha
    SDL_RenderGeometry(sdl_, tex.texture.get(), v, 4, idx, 6);
}

bool Renderer::bakes(const Transform& t, SDL_Color mod) const {
    // White at full alpha changes no pixel, so such a draw needs no tinted copy. Rotated or
    // mirrored draws are left to drawTextured.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    return software_ && !plain && mod.a > 0 && axisAligned(t) && t.a > 0 && t.d > 0;
}

// The content string has to differ whenever the untinted pixels would, because it names them in
// the cache next to the colour. False means there is no copy, and the caller goes on to its next
// way of drawing.
bool Renderer::drawBaked(const DisplayObject& o, const std::string& content, SDL_Color mod, const SDL_Rect* src,
                         const SDL_FRect& dst, const std::function<SurfacePtr()>& pixels) {
    const BakedCopies::Copy copy = baked_.get(o, content, mod, frame_, pixels);
    if (!copy.texture) return false;
    SDL_RenderCopyF(sdl_, copy.texture, src, &dst);
    return true;
}

// Tries three ways in turn: in software a copy with size and tint applied, then a copy with the
// size alone, and last the picture's own texture, which takes any transform. A step that fails
// falls through to the next.
void Renderer::drawImage(const DisplayObject& o, const std::string& file, const Bounds& box, const SDL_Rect* src,
                         const Transform& t, Color mod) {
    Tex* tex = imageTexture(file);
    if (!tex) return;
    SDL_Rect part = src ? *src : SDL_Rect{0, 0, tex->width, tex->height};
    if (software_ && t.a > 0 && t.d > 0 && axisAligned(t)) {
        // Scaling in software costs every frame: draw a copy made at the drawn size instead.
        Bounds b = t.applyBox(box);
        int x0 = static_cast<int>(std::lround(b.x)), y0 = static_cast<int>(std::lround(b.y));
        // Edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, so 11 wide. Pictures
        // sharing an edge therefore meet without a gap or overlap.
        int w = static_cast<int>(std::lround(b.right())) - x0,
            h = static_cast<int>(std::lround(b.bottom())) - y0;
        if (w <= 0 || h <= 0) return;
        const SDL_Color c = toSdl(mod, 1.0);
        const SDL_Rect dst{x0, y0, w, h};
        if (bakes(t, c) && w <= 4096 && h <= 4096) {
            // The name carries the part, the target size and the file's version, as in
            // a.png,0,0,64,64,32,32,7; a newly loaded version gets a new copy.
            std::string content = file;
            for (auto v : {std::uint64_t(part.x), std::uint64_t(part.y), std::uint64_t(part.w),
                           std::uint64_t(part.h), std::uint64_t(w), std::uint64_t(h), tex->version}) {
                content += ',';
                content += std::to_string(v);
            }
            const SDL_FRect at{float(x0), float(y0), float(w), float(h)};
            if (drawBaked(o, content, c, nullptr, at, [&] { return pixelsAt(file, *tex, part, w, h); })) return;
        }
        // At natural size no scaled copy is needed, and beyond 4096 on a side one would take too
        // much memory; both go to the picture's own texture.
        if ((w != part.w || h != part.h) && w <= 4096 && h <= 4096) {
            if (Tex* scaled = scaledTexture(file, *tex, part, w, h)) {
                SDL_SetTextureColorMod(scaled->texture.get(), c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(scaled->texture.get(), c.a);
                setBlend(*scaled, c.a);
                SDL_RenderCopy(sdl_, scaled->texture.get(), nullptr, &dst);
                return;
            }
        }
    }
    drawTextured(*tex, part, box, t, mod);
}

namespace {

// A software texture written by the decoder is plain memory in the one format: its pixels are read
// in place rather than decoded again.
struct TexturePixels {
    SDL_Texture* texture = nullptr;
    SurfacePtr view;
    // Keeps the texture locked for as long as the object lives. If it is of another kind or cannot
    // be locked, view stays null and the caller must get the pixels elsewhere.
    explicit TexturePixels(SDL_Texture* t) {
        Uint32 format = 0;
        int access = 0, w = 0, h = 0, pitch = 0;
        void* pixels = nullptr;
        if (!t || SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
            access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0)
            return;
        // Set after the lock has succeeded, so the destructor unlocks nothing that was not locked.
        texture = t;
        view.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
    }
    ~TexturePixels() {
        if (texture) SDL_UnlockTexture(texture);
    }
};

}  // namespace

SurfacePtr Renderer::pixelsAt(const std::string& file, const Tex& base, const SDL_Rect& src, int w, int h) {
    SurfacePtr decoded;
    // Takes the cheapest source there is: the kept decoded pixels, then the texture's own memory,
    // then a fresh decode of the file.
    SDL_Surface* from = base.source.get();
    TexturePixels inPlace(from ? nullptr : base.texture.get());
    if (!from) from = inPlace.view.get();
    if (!from) {
        decoded = asArgb(resources().takeImageSurface(file));
        from = decoded.get();
    }
    if (!from) return nullptr;
    SDL_Rect whole{0, 0, from->w, from->h};
    SDL_Rect part = src;
    // A frame reaching past the picture is cut to what exists; one wholly outside gives null
    // instead of reading beyond the pixels.
    if (!SDL_IntersectRect(&part, &whole, &part)) return nullptr;
    // Borrows the part without copying: it starts at the part's first pixel, four bytes each, and
    // keeps the full picture's pitch to step between rows. from must outlive it.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(from->pixels) + part.y * from->pitch + part.x * 4, part.w, part.h, 32,
        from->pitch, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!view || !out) return nullptr;
    if (w == part.w && h == part.h) {
        // Without this the copy would blend with the empty target instead of carrying the alpha
        // over as it is.
        SDL_SetSurfaceBlendMode(view.get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(view.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
    } else if (SDL_SoftStretchLinear(view.get(), nullptr, out.get(), nullptr) != 0) {
        return nullptr;
    }
    return out;
}

Renderer::Tex* Renderer::scaledTexture(const std::string& file, Tex& base, const SDL_Rect& src, int w,
                                       int h) {
    // These entries live in the same map as the plain pictures; the line break and numbers after
    // the name keep them apart.
    std::string key = file;
    key += '\n';
    for (int v : {src.x, src.y, src.w, src.h, w, h}) {
        key += std::to_string(v);
        key += ',';
    }
    auto it = images_.find(key);
    // An entry from an older version of the file counts as missing and is replaced further down.
    if (it != images_.end() && it->second.version == base.version) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    SurfacePtr scaled = pixelsAt(file, base, src, w, h);
    if (!scaled) return nullptr;
    Tex tex;
    tex.texture.reset(SDL_CreateTextureFromSurface(sdl_, scaled.get()));
    if (!tex.texture) return nullptr;
    SDL_SetTextureBlendMode(tex.texture.get(), SDL_BLENDMODE_BLEND);
    tex.width = w;
    tex.height = h;
    tex.version = base.version;
    tex.opaque = base.opaque;  // a stretch of opaque pixels stays opaque
    tex.lastUse = frame_;
    // The old copy goes once its replacement exists, and its bytes are taken off before erase
    // makes it unreadable.
    if (it != images_.end()) {
        imageBytes_ -= bytesOf(it->second);
        images_.erase(it);
    }
    // Counted before the move, which empties tex of the texture that bytesOf looks at.
    imageBytes_ += bytesOf(tex);
    return &images_.emplace(std::move(key), std::move(tex)).first->second;
}

// The raster is made for the screen's scale, not the object's own transform, so a text that grows
// or turns reuses it. It is drawn from a copy in its colour where bakes allows that, otherwise
// from the white texture with the colour as modulation.
void Renderer::drawText(const Text& text, const Transform& t, double alpha) {
    if (text.text.empty()) return;
    const double ppu = pass_.pixelsPerUnit > 0 ? pass_.pixelsPerUnit : 1;
    const TextKey key = textKeyOf(text, ppu);
    Color mod = text.color;
    mod.a *= static_cast<float>(alpha);
    const SDL_Color c = toSdl(mod, 1.0);
    if (c.a == 0) return;
    // Where the raster goes in the text's box, and how much of it a fixed box lets show.
    auto place = [&](int pixelsW, int pixelsH, SDL_Rect& src) {
        // Back from pixels to content units: a raster 200 pixels wide at 2 pixels a unit is 100
        // wide. Centred in a box of 300 it starts at x 100.
        const double w = pixelsW / ppu, h = pixelsH / ppu;
        const Bounds box = text.localBox();
        double x = 0;
        if (text.boxWidth > 0) {
            if (text.align == Align::center) x = (box.width - w) / 2;
            if (text.align == Align::right) x = box.width - w;
        }
        src = {0, 0, pixelsW, pixelsH};
        double shownH = h;
        if (text.boxHeight > 0 && h > text.boxHeight) {  // a fixed box cuts off what does not fit
            shownH = text.boxHeight;
            // Source rows and shown height are cut together, so the text is cropped and not
            // squashed: a box 20 high at 2 pixels a unit shows 40 rows.
            src.h = std::max(1, static_cast<int>(std::lround(text.boxHeight * ppu)));
        }
        return Bounds{x, 0, w, shownH};
    };
    Tex* tex = textEntry(key);
    if (!tex) return;
    SDL_Rect src;
    const Bounds box = place(tex->width, tex->height, src);
    if (bakes(t, c)) {
        const Bounds b = t.applyBox(box);
        const SDL_FRect dst{float(b.x), float(b.y), float(b.width), float(b.height)};
        // The colour is not in the name, as drawBaked gets it separately. Neither is the crop: the
        // copy holds the whole raster and src picks the visible rows.
        std::string content = std::to_string(int(key.face)) + ',' + std::to_string(key.pixelSize) + ',' +
                              std::to_string(key.wrapPixels) + ',' + std::to_string(int(key.align)) + '\n' +
                              key.text;
        if (drawBaked(text, content, c, &src, dst, [&] { return textPixels(key, *tex); })) return;
    }
    if (!textTexture(key, *tex)) return;
    drawTextured(*tex, src, box, t, mod);
}

// In software a picture is kept once: as its decoded pixels while it is only drawn scaled (every
// screen but 768x1024 draws it so), as a texture from its first natural-size copy on.
Renderer::Tex* Renderer::imageTexture(const std::string& file) {
    ImageFile* f = resources().imageFile(file);
    if (!f || !f->ok) return nullptr;
    // Creates an empty entry when there is none, so each failure below has to erase it again.
    Tex& tex = images_[file];
    if ((!tex.texture && !tex.source) || tex.version != f->version) {
        // What the outdated entry held is taken off the total before it is reset; for a new entry
        // this is 0.
        imageBytes_ -= bytesOf(tex);
        tex = Tex{};
        // otherKind means that the direct way does not apply or could not start, and the general
        // decoder below takes over. failed gives up on the picture.
        if (const JpegDecode d = software_ && f->jpeg ? jpegTexture(file, tex) : JpegDecode::otherKind;
            d != JpegDecode::otherKind) {
            if (d == JpegDecode::failed) {
                images_.erase(file);
                return nullptr;
            }
            tex.version = f->version;
            tex.lastUse = frame_;
            imageBytes_ += bytesOf(tex);
            return &tex;
        }
        SurfacePtr s = resources().takeImageSurface(file);
        if (software_) s = asArgb(std::move(s));
        if (!s) {
            images_.erase(file);
            return nullptr;
        }
        tex.width = s->w;
        tex.height = s->h;
        // asArgb has already run here, which fullyOpaque needs. On a GPU the check is skipped and
        // the picture is blended.
        tex.opaque = software_ && fullyOpaque(*s);
        tex.version = f->version;
        tex.source = std::move(s);
        if (!software_ && !makeTexture(tex)) {
            images_.erase(file);
            return nullptr;
        }
        // Added once, at the end. On a GPU makeTexture has just swapped source for texture, which
        // are equal in size and leave the total as it was.
        imageBytes_ += bytesOf(tex);
    }
    tex.lastUse = frame_;
    return &tex;
}

// In software a JPEG is decoded straight into its texture: its decoded pixels and the texture
// made from them were, at once, the largest moment of a start.
JpegDecode Renderer::jpegTexture(const std::string& file, Tex& tex) {
    const ImageFile* f = resources().imageFile(file);
    TexturePtr texture(
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, f->width, f->height));
    void* pixels = nullptr;
    int pitch = 0;
    // Without a texture that can be locked, otherKind sends the caller to the general decoder
    // instead of losing the picture.
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return JpegDecode::otherKind;
    const JpegDecode result = resources().decodeJpegInto(file, pixels, pitch);
    SDL_UnlockTexture(texture.get());
    // The new texture frees itself on this return, and tex is still untouched, so the caller can
    // go on filling it.
    if (result != JpegDecode::done) return result;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    tex.texture = std::move(texture);
    tex.width = f->width;
    tex.height = f->height;
    tex.opaque = true;  // a JPEG has no transparency
    return result;
}

bool Renderer::makeTexture(Tex& tex) {
    // Texts and scaled copies arrive with their texture made and leave here, so imageBytes_ is not
    // charged for a text.
    if (tex.texture) return true;
    if (!tex.source) return false;
    const std::size_t before = bytesOf(tex);
    tex.texture.reset(SDL_CreateTextureFromSurface(sdl_, tex.source.get()));
    if (!tex.texture) return false;
    SDL_SetTextureBlendMode(tex.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.texture.get(), SDL_ScaleModeLinear);
    tex.source.reset();  // a later scaled copy decodes the file again
    // The size is taken before and after, because the texture comes and the source goes: a picture
    // of 4 MiB counts 4 MiB both times.
    imageBytes_ = imageBytes_ - before + bytesOf(tex);
    return true;
}

// A text's raster goes to the first way it is drawn: its white texture, or a copy in a colour.
Renderer::Tex* Renderer::textEntry(const TextKey& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SurfacePtr s = resources().takeTextSurface(key);
        // A missing raster is not remembered, so the next draw asks for it again.
        if (!s) return nullptr;
        Tex tex;
        tex.width = s->w;
        tex.height = s->h;
        tex.source = std::move(s);
        // On a GPU the texture is made at once; in software the raster waits to see which way the
        // text is drawn first.
        if (!software_ && !textTexture(key, tex)) return nullptr;
        textBytes_ += bytesOf(tex);
        it = texts_.emplace(key, std::move(tex)).first;
    }
    it->second.lastUse = frame_;
    return &it->second;
}

// In software the white texture is a streaming one, so a copy in a new colour can read its pixels.
bool Renderer::textTexture(const TextKey& key, Tex& tex) {
    if (tex.texture) return true;
    const std::size_t before = bytesOf(tex);
    // The raster may have been handed to a coloured copy by textPixels, in which case it is asked
    // for again.
    if (!tex.source) tex.source = resources().takeTextSurface(key);
    if (!tex.source) return false;
    if (software_) {
        tex.texture.reset(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            tex.source->w, tex.source->h));
        if (tex.texture && SDL_UpdateTexture(tex.texture.get(), nullptr, tex.source->pixels, tex.source->pitch) != 0)
            tex.texture.reset();
    } else {
        tex.texture.reset(SDL_CreateTextureFromSurface(sdl_, tex.source.get()));
    }
    if (!tex.texture) return false;
    SDL_SetTextureBlendMode(tex.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.texture.get(), SDL_ScaleModeLinear);
    tex.source.reset();
    // before is 0 when the raster had been given away, so the new texture is then added in full.
    textBytes_ = textBytes_ + bytesOf(tex) - before;
    return true;
}

SurfacePtr Renderer::textPixels(const TextKey& key, Tex& tex) {
    if (tex.source) {  // not drawn white yet: the copy takes the raster itself
        textBytes_ -= bytesOf(tex);
        // The entry stays in the cache with its size but no pixels, so drawText can still place
        // the text while it costs no bytes.
        SurfacePtr s = std::move(tex.source);
        textBytes_ += bytesOf(tex);
        return s;
    }
    // Both raster and texture are gone, as when a second colour follows the first, so the raster
    // is asked for anew.
    if (!tex.texture) return resources().takeTextSurface(key);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex.texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, tex.width, tex.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (out)
        for (int y = 0; y < tex.height; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch, static_cast<Uint8*>(pixels) + y * pitch,
                        std::size_t(tex.width) * 4);
    SDL_UnlockTexture(tex.texture.get());
    return out;
}

// Evicts the longest unused entries of one cache once it is over budget. Entries used in the
// current frame are not candidates.
void Renderer::trim(std::size_t budget, bool texts) {
    std::size_t& bytes = texts ? textBytes_ : imageBytes_;
    if (bytes <= budget) return;
    std::vector<std::pair<std::uint64_t, const void*>> order;
    auto collect = [&](auto& map) {
        for (auto& [k, v] : map)
            if (v.lastUse < frame_) order.emplace_back(v.lastUse, &k);
    };
    if (texts)
        collect(texts_);
    else
        collect(images_);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [use, keyPtr] : order) {
        // Going down to three quarters leaves room, so that the next new texture does not start
        // another round: 64 MiB is trimmed to 48.
        if (bytes <= budget * 3 / 4) break;
        if (texts) {
            auto it = texts_.find(*static_cast<const TextKey*>(keyPtr));
            bytes -= bytesOf(it->second);
            texts_.erase(it);
        } else {
            auto it = images_.find(*static_cast<const std::string*>(keyPtr));
            bytes -= bytesOf(it->second);
            images_.erase(it);
        }
    }
}

// Must follow the frame's drawing. The number advances last, because trim tells this frame's
// entries from older ones by it.
void Renderer::endFrame() {
    trim(textBudget, true);
    trim(imageBudget, false);
    baked_.endFrame(frame_, bakedBudget);
    ++frame_;
}

}  // namespace engine::platform
