/*
 * Works out on the processor which pixels the GUI's triangles fill and writes that as a text
 * report. CountWindow walks the window tree from the root, reads each visible window's vertices
 * through GeometryAccess and has Coverage::Fill count pixel centres. Pixels that go straight to
 * the display add to its per-pixel counts and to displayPixels; those that go to another surface
 * add only to redrawPixels. WriteFrameGeometry sets up the shared Coverage and Totals, starts the
 * walk and writes the sums after it.
 */
#include "FrameGeometry.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/RendererModules/Ogre/GeometryBuffer.h>
#include <CEGUI/RenderingWindow.h>
#include <CEGUI/Window.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// The OGRE renderer keeps a buffer's vertices and batches to itself; a pointer to its members,
// named through a class derived from it, reads them without changing the renderer.
struct GeometryAccess : CEGUI::OgreGeometryBuffer {
    using Vertex = OgreVertex;
    using Batch = BatchInfo;
    static const std::vector<Vertex>& Vertices(const CEGUI::OgreGeometryBuffer& buffer) {
        // The member is declared in the base, so this expression has the type of a pointer to an
        // OgreGeometryBuffer member and applies to a buffer that is not a GeometryAccess. Naming
        // it through the derived class is what protected access requires.
        return buffer.*(&GeometryAccess::d_vertices);
    }
    static const std::vector<Batch>& Batches(const CEGUI::OgreGeometryBuffer& buffer) {
        return buffer.*(&GeometryAccess::d_batches);
    }
    static const CEGUI::Rectf& ClipRect(const CEGUI::OgreGeometryBuffer& buffer) {
        return buffer.*(&GeometryAccess::d_clipRect);
    }
    static CEGUI::Vector3f Translation(const CEGUI::OgreGeometryBuffer& buffer) {
        return buffer.*(&GeometryAccess::d_translation);
    }
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// How many times each display pixel is filled; null `counts` only counts.
class Coverage {
public:
    Coverage(int width, int height)
        : m_width(width), m_height(height), m_counts(static_cast<std::size_t>(width) * height, 0) {}

    // Pixels whose centre is inside the triangle and inside `clip`; added to the display's
    // counts when `onDisplay`.
    long long Fill(Point a, Point b, Point c, const CEGUI::Rectf& clip, bool onDisplay) {
        // Twice the signed area. Swapping two corners when it is negative gives the triangles one
        // common winding, so a point inside has no negative cross product against the three edges.
        const float area = Cross(a, b, c);
        if (area == 0.0f) return 0;
        if (area < 0.0f) std::swap(b, c);
        // The bounding box of triangle and clip starts at 0 but is not cut at the display's far
        // edges, so the returned number can include pixels beyond them that m_counts has no place
        // for.
        const int left = std::max(0, static_cast<int>(std::floor(std::max(clip.left(), Min3(a.x, b.x, c.x)))));
        const int top = std::max(0, static_cast<int>(std::floor(std::max(clip.top(), Min3(a.y, b.y, c.y)))));
        const int right = static_cast<int>(std::ceil(std::min(clip.right(), Max3(a.x, b.x, c.x))));
        const int bottom = static_cast<int>(std::ceil(std::min(clip.bottom(), Max3(a.y, b.y, c.y))));
        long long filled = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                if (p.x < clip.left() || p.x >= clip.right() || p.y < clip.top() || p.y >= clip.bottom()) continue;
                // A centre exactly on an edge gives 0 and counts as inside.
                if (Cross(a, b, p) < 0.0f || Cross(b, c, p) < 0.0f || Cross(c, a, p) < 0.0f) continue;
                ++filled;
                if (onDisplay && x < m_width && y < m_height) {
                    std::uint16_t& count = m_counts[static_cast<std::size_t>(y) * m_width + x];
                    // Stops at 65535, since a wrap to 0 would report a much-filled pixel as empty.
                    if (count < 0xFFFF) ++count;
                }
            }
        }
        return filled;
    }

    // How many display pixels are filled 0, 1, 2, 3 and 4 or more times.
    std::array<long long, 5> Histogram() const {
        std::array<long long, 5> histogram{};
        for (const std::uint16_t count : m_counts) ++histogram[std::min<std::size_t>(count, 4)];
        return histogram;
    }

private:
    // The sign tells on which side of the line from a to b the point c lies. For (0,0), (2,0),
    // (0,2) it is 2 * 2 - 0 * 0 = 4, twice the triangle's area.
    static float Cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
    static float Min3(float a, float b, float c) { return std::min(a, std::min(b, c)); }
    static float Max3(float a, float b, float c) { return std::max(a, std::max(b, c)); }

    int m_width;
    int m_height;
    std::vector<std::uint16_t> m_counts;
};

struct Totals {
    long long displayPixels = 0;  // filled every frame
    long long redrawPixels = 0;   // filled into windows' own surfaces when their content changes
};

void CountWindow(const CEGUI::Window& window, const CEGUI::RenderingSurface& display, Coverage& coverage,
                 Totals& totals, std::ofstream& report) {
    // Returning here leaves out the children as well.
    if (!window.isVisible()) return;
    // A GUIContext is itself a rendering surface, so comparing addresses tells whether the window
    // draws straight to the display.
    const bool onDisplay = &window.getTargetRenderingSurface() == &display;
    if (const auto* buffer =
            dynamic_cast<const CEGUI::OgreGeometryBuffer*>(&const_cast<CEGUI::Window&>(window).getGeometryBuffer())) {
        const auto& vertices = GeometryAccess::Vertices(*buffer);
        const auto& batches = GeometryAccess::Batches(*buffer);
        const CEGUI::Vector3f shift = GeometryAccess::Translation(*buffer);
        const CEGUI::Rectf unclipped(-1e9f, -1e9f, 1e9f, 1e9f);
        long long pixels = 0;
        // Batches lie one after another in the vertex array; first is where the current one
        // starts. A batch of 6 starting at 12 gives the triangles at 12 and 15.
        std::size_t first = 0;
        for (const auto& batch : batches) {
            const CEGUI::Rectf& clip = batch.clip ? GeometryAccess::ClipRect(*buffer) : unclipped;
            // The second bound keeps the read inside vertices even if the batch counts add up to
            // more.
            for (std::size_t v = first; v + 2 < first + batch.vertexCount && v + 2 < vertices.size(); v += 3) {
                const Point a{vertices[v].x + shift.d_x, vertices[v].y + shift.d_y};
                const Point b{vertices[v + 1].x + shift.d_x, vertices[v + 1].y + shift.d_y};
                const Point c{vertices[v + 2].x + shift.d_x, vertices[v + 2].y + shift.d_y};
                pixels += coverage.Fill(a, b, c, clip, onDisplay);
            }
            first += batch.vertexCount;
        }
        if (!vertices.empty()) {
            report << (onDisplay ? "window " : "redraw ") << window.getNamePath() << ' ' << window.getType()
                   << " batches " << batches.size() << " triangles " << vertices.size() / 3 << " pixels " << pixels
                   << '\n';
            (onDisplay ? totals.displayPixels : totals.redrawPixels) += pixels;
        }
    }
    // A window with a surface of its own is put on its owner as one rectangle, counted here as two
    // triangles that share the diagonal from a to c. When the owner is another window's surface,
    // the pixels go to redrawPixels.
    if (const CEGUI::RenderingSurface* own = window.getRenderingSurface(); own && own->isRenderingWindow()) {
        const auto& surface = static_cast<const CEGUI::RenderingWindow&>(*own);
        const CEGUI::Vector2f at = surface.getPosition();
        const CEGUI::Sizef size = surface.getSize();
        const Point a{at.d_x, at.d_y};
        const Point b{at.d_x + size.d_width, at.d_y};
        const Point c{at.d_x + size.d_width, at.d_y + size.d_height};
        const Point d{at.d_x, at.d_y + size.d_height};
        const bool ownOnDisplay = &surface.getOwner() == &display;
        const CEGUI::Rectf whole(-1e9f, -1e9f, 1e9f, 1e9f);
        const long long pixels =
            coverage.Fill(a, b, c, whole, ownOnDisplay) + coverage.Fill(a, c, d, whole, ownOnDisplay);
        report << "surface " << window.getNamePath() << " pixels " << pixels << '\n';
        (ownOnDisplay ? totals.displayPixels : totals.redrawPixels) += pixels;
    }
    // Children share coverage and totals, so overlaps between windows add up in the per-pixel
    // counts.
    for (std::size_t i = 0; i < window.getChildCount(); ++i) {
        CountWindow(*window.getChildAtIdx(i), display, coverage, totals, report);
    }
}

}  // namespace

bool WriteFrameGeometry(const CEGUI::GUIContext& context, const std::string& path) {
    std::ofstream report(path);
    if (!report) return false;
    const CEGUI::Sizef size = context.getSurfaceSize();
    const int width = static_cast<int>(size.d_width);
    const int height = static_cast<int>(size.d_height);
    Coverage coverage(width, height);
    Totals totals;
    if (const CEGUI::Window* root = context.getRootWindow()) {
        CountWindow(*root, context, coverage, totals, report);
    }
    const long long display = static_cast<long long>(width) * height;
    const std::array<long long, 5> histogram = coverage.Histogram();
    // For an 800 by 600 display, 720000 filled pixels over 480000 give an overdraw of 1.5.
    report << "frame pixels " << totals.displayPixels << " display " << display << " overdraw "
           << static_cast<double>(totals.displayPixels) / static_cast<double>(display) << '\n';
    report << "redraw pixels " << totals.redrawPixels << '\n';
    report << "filled 0 " << histogram[0] << " 1 " << histogram[1] << " 2 " << histogram[2] << " 3 " << histogram[3]
           << " 4+ " << histogram[4] << '\n';
    report.flush();
    return static_cast<bool>(report);
}
