// The geometry side of the input field: the caret object, the caret's blink,
// the caret quad and selection rectangles from the generator's character and
// line records, the visible window, pointer lookups and drag selection.
#include <algorithm>
#include <cmath>
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/UI/Controls/InputField.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/LayoutElement.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
// The registry may call this for several stages of an update; LatePreRender is the one that builds
// the caret mesh, and the others pass without effect.
void InputField::Rebuild(CanvasUpdate update)
{
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

// Draws nothing itself. It queues the field with the registry, whose later call to Rebuild does
// the work. CaretBlink skips this queue and calls UpdateGeometry directly.
void InputField::MarkGeometryAsDirty() { CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this); }

// Collects the quads in m_Vbo through OnFillVBO and hands them to the caret object's renderer,
// creating that object on first use.
void InputField::UpdateGeometry()
{
    if (MobileInputPlatform() && !m_HideMobileInput)
        return;
    if (m_CachedInputRenderer == nullptr && m_TextComponent != nullptr)
        CreateCaretObject();
    // Still null when there is no text component to attach a caret to, so there is nothing to draw
    // on.
    if (m_CachedInputRenderer == nullptr)
        return;
    OnFillVBO(*m_Vbo);
    // An empty result is sent on purpose. Returning instead would leave the previous caret or
    // selection on screen after a blink turns it off or the field loses focus.
    if (m_Vbo->Count() == 0)
        m_CachedInputRenderer->SetVertices(System::ArrayOf<UIVertex>(), 0);
    else
    {
        // The renderer takes an array, so the list is copied into one of exactly its size;
        // clearing m_Vbo afterwards does not affect the vertices handed over.
        System::ArrayOf<UIVertex> copy = System::ArrayOf<UIVertex>::New(size_t(m_Vbo->Count()));
        std::copy(m_Vbo->begin(), m_Vbo->end(), copy.begin());
        m_CachedInputRenderer->SetVertices(copy, m_Vbo->Count());
    }
    // The generators only append, so without this the next pass would draw the old quads along
    // with the new ones.
    m_Vbo->Clear();
}

// Builds the object that carries caret and selection, beside the text rather than under it.
// m_TextComponent must be set, as its parent is read without a test; UpdateGeometry checks that
// first.
void InputField::CreateCaretObject()
{
    Ref<GameObject> caret = GameObject::New(System::String::New(std::u16string(Component::transform()->name()->View()) + u" Input Caret"));
    caret->set_hideFlags(HideFlags::DontSave);
    // Sharing the text's parent makes the local values copied by AssignPositioningIfNeeded
    // describe the same place for both objects.
    caret->transform()->SetParent(m_TextComponent->transform()->parent());
    // Earlier siblings are drawn first, so the selection lies behind the characters instead of
    // covering them.
    caret->transform()->SetAsFirstSibling();
    caret->set_layer(gameObject()->layer());
    caretRectTrans = caret->AddComponent<RectTransform>();
    m_CachedInputRenderer = caret->AddComponent<CanvasRenderer>();
    m_CachedInputRenderer->SetMaterial(Graphic::defaultGraphicMaterial(), nullptr);
    // Without this, a layout group on the parent would count the caret as one more child, give it
    // space and move it off the text.
    caret->AddComponent<LayoutElement>()->set_ignoreLayout(true);
    // Has to come after caretRectTrans is assigned, since it returns at once while that is null.
    AssignPositioningIfNeeded();
}

// Copies the text's placement to the caret object. The eight properties are compared first, so a
// caret already in place gets no writes; a difference in any one rewrites them all.
void InputField::AssignPositioningIfNeeded()
{
    if (m_TextComponent == nullptr || caretRectTrans == nullptr)
        return;
    Ref<RectTransform> from = m_TextComponent->rectTransform();
    Ref<RectTransform> to = caretRectTrans;
    if (to->localPosition() != from->localPosition() || to->localRotation() != from->localRotation() ||
        to->localScale() != from->localScale() || to->anchorMin() != from->anchorMin() ||
        to->anchorMax() != from->anchorMax() || to->anchoredPosition() != from->anchoredPosition() ||
        to->sizeDelta() != from->sizeDelta() || to->pivot() != from->pivot())
    {
        to->set_localPosition(from->localPosition());
        to->set_localRotation(from->localRotation());
        to->set_localScale(from->localScale());
        to->set_anchorMin(from->anchorMin());
        to->set_anchorMax(from->anchorMax());
        // Measured from the anchors, and therefore written after them.
        to->set_anchoredPosition(from->anchoredPosition());
        to->set_sizeDelta(from->sizeDelta());
        to->set_pivot(from->pivot());
    }
}

// A text component destroyed while the field is focused draws nothing.
void InputField::OnFillVBO(System::Collections::Generic::List<UIVertex>& vbo)
{
    if (!isFocused() || m_TextComponent == nullptr)
        return;
    const Rect rect = m_TextComponent->rectTransform()->rect();
    const Vector2 extents = rect.size();
    const Vector2 pivot = Text::GetTextAnchorPivot(m_TextComponent->alignment());
    // The point of the rect that the alignment refers to, with pivot running from 0 to 1 on each
    // axis. For x from -80 to 80 and pivot.x 0.5 it lies at 0.
    const Vector2 reference(rect.xMin() + (rect.xMax() - rect.xMin()) * pivot.x,
                            rect.yMin() + (rect.yMax() - rect.yMin()) * pivot.y);
    Vector2 offset = m_TextComponent->PixelAdjustPoint(reference) - reference +
                     Vector2(extents.x * pivot.x, extents.y * pivot.y);
    // Subtracting the nearest whole number leaves just the fraction, from -0.5 up to but not
    // including 0.5. An offset of 10.3 becomes 0.3, and 10.7 becomes -0.3, so the quads shift by
    // half a unit at most.
    offset.x = offset.x - std::floor(0.5f + offset.x);
    offset.y = offset.y - std::floor(0.5f + offset.y);
    if (!hasSelection())
        GenerateCursor(vbo, offset);
    else
        GenerateHightlight(vbo, offset);
}

// Prepares what stays the same between draws. The text's colour is read here once; the positions
// are left for GenerateCursor to fill in.
void InputField::CreateCursorVerts()
{
    for (UIVertex& v : m_CursorVerts)
    {
        v = UIVertex::simpleVert;
        v.color = Color32(m_TextComponent->color());
        v.uv0 = Vector2(0, 0);
    }
    m_HasCursorVerts = true;
}

void InputField::GenerateCursor(System::Collections::Generic::List<UIVertex>& vbo, Vector2 offset)
{
    // In the hidden half of a blink no vertices are added, and UpdateGeometry then clears the
    // renderer with an empty mesh.
    if (!m_CaretVisible)
        return;
    if (!m_HasCursorVerts)
        CreateCursorVerts();
    float height = float(m_TextComponent->fontSize());
    // The text component's generator knows just the drawn window, so the index is rebased on its
    // start. Caret 12 with m_DrawStart 8 gives 4; a caret before the window would go negative and
    // is held at 0.
    const int32_t pos = std::max(0, caretPositionInternal() - m_DrawStart);
    Ref<TextGenerator> gen = m_TextComponent->cachedTextGenerator();
    if (!gen.Get())
        return;
    const float ppu = m_TextComponent->pixelsPerUnit();
    if (m_TextComponent->resizeTextForBestFit())
        height = float(gen->fontSizeUsedForBestFit()) / ppu;
    Vector2 start(0, 0);
    // The index equal to the visible count is the place after the last character, and it counts if
    // the list has a record there. With 3 visible characters and 4 records, position 3 reads
    // characters[3].
    TextGenerator::CharacterList& characters = *gen->characters();
    // A position beyond the visible characters keeps the caret at the origin.
    if ((pos <= gen->characterCountVisible() || pos == 0) && pos < characters.Count())
        start = characters[pos].cursorPos;
    start.x /= ppu;
    // Text may run wider than its rect; the caret then stays at the right edge instead of leaving
    // the field.
    start.x = std::min(start.x, m_TextComponent->rectTransform()->rect().xMax());
    // A bar one unit wide, hanging down from the character's top by the height found above. The
    // corners run bottom left, bottom right, top right, top left.
    const Vector3 corners[4] = {{start.x, start.y - height, 0},
                                {start.x + 1, start.y - height, 0},
                                {start.x + 1, start.y, 0},
                                {start.x, start.y, 0}};
    const bool shift = offset != Vector2(0, 0);
    for (int i = 0; i < 4; ++i)
    {
        m_CursorVerts[size_t(i)].position = corners[i];
        // The offset is applied to this copy, so m_CursorVerts keeps the unshifted corners.
        UIVertex v = m_CursorVerts[size_t(i)];
        if (shift)
        {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
        vbo.Add(v);
    }
    Input::set_compositionCursorPos(Vector2(start.x, float(Screen::height()) - start.y));
}

// Covers the selection with one quad per line. It walks the characters of the drawn window and
// closes a quad at the end of each line and at the end of the selection.
void InputField::GenerateHightlight(System::Collections::Generic::List<UIVertex>& vbo, Vector2 offset)
{
    const int32_t a = std::max(0, caretPositionInternal() - m_DrawStart);
    const int32_t b = std::max(0, caretSelectPositionInternal() - m_DrawStart);
    // The ends are sorted because a selection may be made backwards: anchor 9 and focus 4 give the
    // range from 4 up to, but not including, 9.
    int32_t startChar = std::min(a, b);
    const int32_t endChar = std::max(a, b);
    Ref<TextGenerator> gen = m_TextComponent->cachedTextGenerator();
    if (!gen.Get())
        return;
    int32_t currentLine = DetermineCharacterLine(startChar, gen);
    const float ppu = m_TextComponent->pixelsPerUnit();
    float height = float(m_TextComponent->fontSize());
    if (m_TextComponent->resizeTextForBestFit())
        height = float(gen->fontSizeUsedForBestFit()) / ppu;
    // Later sources replace earlier ones: once the separate generator has lines, the height of its
    // first line overrides the font size set above.
    if (m_InputTextCache.Get() && m_InputTextCache->lines()->Count() > 0)
        height = float((*m_InputTextCache->lines())[0].height);
    if (m_TextComponent->resizeTextForBestFit() && m_InputTextCache.Get())
        height = float(m_InputTextCache->fontSizeUsedForBestFit());
    int32_t nextLineStart = GetLineEndPosition(gen, currentLine);

    UIVertex vert = UIVertex::simpleVert;
    vert.uv0 = Vector2(0, 0);
    vert.color = Color32(m_SelectionColor);
    const Rect rect = m_TextComponent->rectTransform()->rect();
    TextGenerator::CharacterList& characters = *gen->characters();
    const int32_t visible = std::min(gen->characterCountVisible(), characters.Count());
    // For a selection of 2 to 9, lines starting at 0 and 5, and 12 visible characters, the first
    // quad closes at c = 4 and covers 2 to 4; the second closes at c = 8 and covers 5 to 8.
    for (int32_t c = startChar; c < endChar && c < visible; ++c)
    {
        if (c + 1 != endChar && c + 1 != nextLineStart)
            continue;
        const UICharInfo s = characters[startChar];
        const UICharInfo e = characters[c];
        const Vector2 p0(s.cursorPos.x / ppu, s.cursorPos.y);
        Vector2 p1((e.cursorPos.x + e.charWidth) / ppu, p0.y - height / ppu);
        // A right edge outside the rect, on either side, is put on the rect's right edge. With
        // xMax 80, a line ending at 83 is highlighted up to 80.
        if (p1.x > rect.xMax() || p1.x < rect.xMin())
            p1.x = rect.xMax();
        const Vector2 corners[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
        for (const Vector2& corner : corners)
        {
            vert.position = Vector3(corner.x + offset.x, corner.y + offset.y, 0);
            vbo.Add(vert);
        }
        // The next quad begins with the following character. currentLine must advance before the
        // end is looked up, or the old line's end would be compared again and no later line would
        // close there.
        startChar = c + 1;
        ++currentLine;
        nextLineStart = GetLineEndPosition(gen, currentLine);
    }
}

// Moves the drawn window so that it contains the caret, changing it as little as it can. Indices
// count from the beginning of the whole text, so gen must have laid out all of it, not just the
// part on screen.
void InputField::SetDrawRangeToContainCaretPosition(const Ref<TextGenerator>& gen, int32_t caretPos)
{
    const Vector2 extents = gen->rectExtents().size();
    TextGenerator::CharacterList& characters = *gen->characters();
    TextGenerator::LineList& lines = *gen->lines();
    const int32_t visible = std::min(gen->characterCountVisible(), characters.Count());
    if (!multiLine())
    {
        float width = extents.x;
        // The caret lies before the window's end, so the start is kept, or pulled back to the
        // caret, and the end is found by filling the width. With width 50, characters 10 wide,
        // start 4 and caret 2, the window becomes 2 to 7.
        if (m_DrawEnd > caretPos)
        {
            if (m_DrawStart > caretPos)
                m_DrawStart = caretPos;
            m_DrawEnd = gen->characterCountVisible();
            for (int32_t i = std::max(m_DrawStart, 0); i < visible; ++i)
            {
                width -= characters[i].charWidth;
                if (width < 0)
                {
                    m_DrawEnd = i;
                    break;
                }
            }
        }
        else
        {
            // The caret has reached or passed the end, so the window ends at the caret and is
            // filled backwards. With width 50, characters 10 wide and caret 12, characters 11 down
            // to 7 fit and the window is 7 to 12.
            m_DrawEnd = std::min(caretPos, gen->characterCountVisible());
            m_DrawStart = 0;
            for (int32_t i = std::min(m_DrawEnd, visible) - 1; i >= 0; --i)
            {
                width -= characters[i].charWidth;
                if (width < 0)
                {
                    m_DrawStart = i + 1;
                    break;
                }
            }
        }
        return;
    }
    const int32_t lineCount = lines.Count();
    if (lineCount == 0)
        return;
    int32_t height = int32_t(extents.y);
    const int32_t caretLine = DetermineCharacterLine(caretPos, gen);
    if (caretPos >= m_DrawEnd)
    {
        m_DrawEnd = GetLineEndPosition(gen, caretLine);
        for (int32_t i = caretLine; i >= 0 && i < lineCount; --i)
        {
            height -= lines[i].height;
            if (height < 0)
                break;
            m_DrawStart = GetLineStartPosition(gen, i);
        }
        return;
    }
    // A caret above the window pulls the start up to the beginning of its line, so multi-line
    // windows move by whole lines.
    if (m_DrawStart > caretPos)
        m_DrawStart = GetLineStartPosition(gen, caretLine);
    int32_t startLine = DetermineCharacterLine(m_DrawStart, gen);
    int32_t endLine = startLine;
    m_DrawEnd = GetLineEndPosition(gen, endLine);
    // The first line is charged without a check and is thus shown even if it is taller than the
    // field.
    height -= lines[startLine].height;
    // Grows downwards first, and upwards only once the last line is included, which fills the
    // space left when the text gets shorter. Each pass takes one more line or breaks, so the loop
    // ends.
    while (true)
    {
        if (endLine < lineCount - 1)
        {
            if (height < lines[endLine + 1].height)
                break;
            ++endLine;
            m_DrawEnd = GetLineEndPosition(gen, endLine);
            height -= lines[endLine].height;
        }
        else if (startLine > 0)
        {
            if (height < lines[startLine - 1].height)
                break;
            --startLine;
            m_DrawStart = GetLineStartPosition(gen, startLine);
            height -= lines[startLine].height;
        }
        else
            break;
    }
}

int32_t InputField::DetermineCharacterLine(int32_t charPos, const Ref<TextGenerator>& gen)
{
    if (!multiLine())
        return 0;
    TextGenerator::LineList& lines = *gen->lines();
    const int32_t count = lines.Count();
    for (int32_t i = 0; i < count - 1; ++i)
        if (lines[i + 1].startCharIdx > charPos)
            return i;
    return std::max(count - 1, 0);
}

int32_t InputField::GetLineStartPosition(const Ref<TextGenerator>& gen, int32_t line)
{
    TextGenerator::LineList& lines = *gen->lines();
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower bound,
    // and std::clamp is undefined for that.
    if (lines.Count() == 0)
        return 0;
    line = std::clamp(line, 0, lines.Count() - 1);
    return lines[line].startCharIdx;
}

int32_t InputField::GetLineEndPosition(const Ref<TextGenerator>& gen, int32_t line)
{
    line = std::max(line, 0);
    TextGenerator::LineList& lines = *gen->lines();
    if (line + 1 < lines.Count())
        return lines[line + 1].startCharIdx;
    return gen->characterCountVisible();
}

Vector2 InputField::ScreenToLocal(Vector2 screen)
{
    Ref<Canvas> canvas = m_TextComponent != nullptr ? m_TextComponent->canvas() : nullptr;
    if (canvas == nullptr)
        return screen;
    Ref<Transform> t = m_TextComponent->transform();
    Vector3 position;
    // World units of an overlay canvas are screen pixels, so the point needs no camera.
    if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay)
        position = t->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    else
    {
        Ref<Camera> camera = canvas->worldCamera();
        if (camera == nullptr)
            return Vector2(0, 0);
        // Any other canvas may be tilted or at a distance, so a ray from the camera is met with
        // the plane of the text and the hit point is converted.
        const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
        const Plane plane(t->forward(), t->position());
        float distance = 0;
        plane.Raycast(ray, distance);
        position = t->InverseTransformPoint(ray.GetPoint(distance));
    }
    return Vector2(position.x, position.y);
}

// Walks down from the top of the rect, one line height at a time. The result is left unclamped so
// that the caller can tell a point above the text (-1) from one below it (the line count).
int32_t InputField::GetUnclampedCharacterLineFromPosition(Vector2 pos, const Ref<TextGenerator>& gen)
{
    if (!multiLine())
        return 0;
    float top = m_TextComponent->rectTransform()->rect().yMax();
    if (pos.y > top)
        return -1;
    const float ppu = m_TextComponent->pixelsPerUnit();
    TextGenerator::LineList& lines = *gen->lines();
    for (int32_t i = 0; i < lines.Count(); ++i)
    {
        const float h = float(lines[i].height) / ppu;
        if (pos.y <= top && pos.y > top - h)
            return i;
        top -= h;
    }
    return lines.Count();
}

int32_t InputField::GetCharacterIndexFromPosition(Vector2 pos)
{
    Ref<TextGenerator> gen = m_TextComponent->cachedTextGenerator();
    TextGenerator::LineList& lines = *gen->lines();
    if (lines.Count() == 0)
        return 0;
    const int32_t line = GetUnclampedCharacterLineFromPosition(pos, gen);
    if (line < 0)
        return 0;
    // Below the last line the answer is the end of the visible text, just as a point above it gave
    // 0.
    if (line >= lines.Count())
        return gen->characterCountVisible();
    const int32_t start = lines[line].startCharIdx;
    const int32_t end = GetLineEndPosition(gen, line);
    const float ppu = m_TextComponent->pixelsPerUnit();
    TextGenerator::CharacterList& characters = *gen->characters();
    const int32_t visible = std::min(gen->characterCountVisible(), characters.Count());
    // Picks the gap nearest to the pointer. For a character starting at 10 and 8 wide, x = 13
    // returns its own index, while x = 15 is past the middle and goes on to the next character.
    for (int32_t i = start; i < end && i < visible; ++i)
    {
        const UICharInfo& info = characters[i];
        const float x0 = info.cursorPos.x / ppu;
        // The pointer is in the character's left half.
        if (pos.x - x0 < x0 + info.charWidth / ppu - pos.x)
            return i;
    }
    return end;
}

// Shows the caret at once and restarts its cycle, so it stays visible for a full half period from
// now, even if CaretBlink is already running.
void InputField::SetCaretVisible()
{
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    m_BlinkStartTime = Time::unscaledTime();
    SetCaretActive();
}

// Starts the blink if none is running; with a rate of zero or less the caret is simply left on.
void InputField::SetCaretActive()
{
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0)
    {
        if (m_BlinkCoroutine == nullptr)
            m_BlinkCoroutine = StartCoroutine(CaretBlink());
    }
    else
        m_CaretVisible = true;
}

Ref<System::Collections::IEnumerator> InputField::CaretBlink()
{
    m_CaretVisible = true;
    // Waiting once before the loop makes the reset at the end run after SetCaretActive has stored
    // the handle, even if the loop's condition is false from the start.
    co_yield nullptr;
    while (isFocused() && m_CaretBlinkRate > 0)
    {
        // The rate is read on each pass, so a change applies from the next frame. At rate 2 the
        // period is 0.5 s, with the caret visible for the first 0.25 s. Unscaled time keeps it
        // blinking while the game's time is stopped.
        const float period = 1.0f / m_CaretBlinkRate;
        const bool visible = std::fmod(Time::unscaledTime() - m_BlinkStartTime, period) < period * 0.5f;
        // The mesh is rebuilt just when the state flips, not on each frame.
        if (m_CaretVisible != visible)
        {
            m_CaretVisible = visible;
            UpdateGeometry();
        }
        co_yield nullptr;
    }
    m_BlinkCoroutine = nullptr;
}

// Shared condition of the three drag handlers. It also establishes that m_TextComponent is set,
// which OnDrag relies on when it reads the rect.
bool InputField::MayDrag(const Ref<EventSystems::PointerEventData>& eventData)
{
    return IsActive() && IsInteractable() && eventData->button == EventSystems::PointerEventData::InputButton::Left &&
           m_TextComponent != nullptr && m_Keyboard == nullptr;
}

void InputField::OnBeginDrag(Ref<EventSystems::PointerEventData> eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = true;
}

void InputField::OnDrag(Ref<EventSystems::PointerEventData> eventData)
{
    if (!MayDrag(eventData))
        return;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(m_TextComponent->rectTransform(), eventData->position,
                                                            eventData->pressEventCamera(), local);
    // The lookup counts from the drawn window's start, hence the added m_DrawStart. Only the
    // moving end is set, so the selection stretches from where it was anchored.
    set_caretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds = !RectTransformUtility::RectangleContainsScreenPoint(
        m_TextComponent->rectTransform(), eventData->position, eventData->pressEventCamera());
    // Started once per excursion outside the text; further drag events find the handle set and
    // just update the flag.
    if (m_DragPositionOutOfBounds && m_DragCoroutine == nullptr)
        m_DragCoroutine = StartCoroutine(MouseDragOutsideRect(eventData));
    eventData->Use();
}

void InputField::OnEndDrag(Ref<EventSystems::PointerEventData> eventData)
{
    if (MayDrag(eventData))
        m_UpdateDrag = false;
}

// Keeps extending the selection while the pointer rests outside the text and no drag events
// arrive. The position is read again from eventData on each step.
Ref<System::Collections::IEnumerator> InputField::MouseDragOutsideRect(Ref<EventSystems::PointerEventData> eventData)
{
    while (m_UpdateDrag && m_DragPositionOutOfBounds && m_TextComponent != nullptr)
    {
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_TextComponent->rectTransform(), eventData->position,
                                                                eventData->pressEventCamera(), local);
        const Rect rect = m_TextComponent->rectTransform()->rect();
        // Multi-line fields scroll up and down, single-line ones sideways. The first argument is
        // the shift flag, which extends the selection instead of moving the caret alone.
        if (multiLine())
        {
            if (local.y > rect.yMax())
                MoveUp(true, true);
            else if (local.y < rect.yMin())
                MoveDown(true, true);
        }
        else
        {
            if (local.x < rect.xMin())
                MoveLeft(true, false);
            else if (local.x > rect.xMax())
                MoveRight(true, false);
        }
        UpdateLabel();
        co_yield WaitForSeconds::New(multiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
    // Lets OnDrag start a new run the next time the pointer leaves the text.
    m_DragCoroutine = nullptr;
}
} // namespace DivivUvozev::UI
