// The workbooks, sheets and cells of the office as CalcApp reaches them.
#include "common/sheet/calc_app.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/theMacroExpander.hpp>
#include <osl/file.hxx>

#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "common/sheet/calc_app_impl.h"
#include "common/sheet/calc_formula.h"
#include "common/sheet/office_lock.h"
#include "common/sheet/office_use.h"
#include "common/sheet/typed_input.h"
#include "common/sheet/workbook_file.h"

namespace kelmor {

namespace {

std::string SystemPath(const OUString& url) {
  OUString path;
  if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None) return Utf8(url);
  return Utf8(path);
}

OUString FileUrl(const std::string& path) {
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(Ou(path), url) != osl::FileBase::E_None)
    throw SheetError(path + ": no valid file name", SheetErrorKind::PathNotFound);
  return url;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) p = path;
  return p.lexically_normal().string();
}

std::string FilterForFile(const std::string& path) {
  std::string ext = LowerAscii(std::filesystem::path(path).extension().string());
  if (ext == ".xlsx") return "Calc MS Excel 2007 XML";
  if (ext == ".xls") return "MS Excel 97";
  if (ext == ".ods") return "calc8";
  throw SheetError(path + ": no spreadsheet format for this extension");
}

}  // namespace

// ---- the workbooks held ----

const BookEntry* CalcApp::Impl::Held(BookId id) const {
  if (!connected || link->Gone()) return nullptr;
  for (const BookEntry& b : books)
    if (b.id == id && b.model.is()) return &b;
  return nullptr;
}

BookEntry& CalcApp::Impl::Entry(BookId id) {
  for (BookEntry& b : books)
    if (b.id == id) return b;
  throw SheetError("workbook " + std::to_string(id) + " is not open");
}

BookId CalcApp::Impl::IdOf(const Reference<css::frame::XModel>& model) {
  for (const BookEntry& b : books)
    if (b.model.get() == model.get()) return b.id;
  for (const BookEntry& b : books)
    if (b.model == model) return b.id;
  BookEntry entry;
  entry.id = next_id++;
  entry.model = model;
  books.push_back(std::move(entry));
  return books.back().id;
}

WorkbookInfo CalcApp::Impl::Info(BookId id, const Reference<css::frame::XModel>& model) {
  WorkbookInfo info;
  info.Id = id;
  OUString url = model->getURL();
  Entry(id).url = Utf8(url);
  if (!url.isEmpty()) {
    info.Path = SystemPath(url);
    info.Name = std::filesystem::path(info.Path).filename().string();
  } else {
    Reference<css::frame::XTitle> title(model, UNO_QUERY);
    info.Name = title.is() ? Utf8(title->getTitle()) : "";
  }
  return info;
}

void CalcApp::Impl::ForEachDocumentFrame(
    const std::function<void(const Reference<css::frame::XFrame>&,
                             const Reference<css::frame::XModel>&)>& f) {
  Reference<css::frame::XFramesSupplier> supplier(Desktop(), UNO_QUERY_THROW);
  Reference<css::container::XIndexAccess> frames(supplier->getFrames(), UNO_QUERY_THROW);
  sal_Int32 count = frames->getCount();
  for (sal_Int32 i = 0; i < count; ++i) {
    Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
    if (!frame.is()) continue;
    Reference<css::frame::XController> controller = frame->getController();
    if (!controller.is()) continue;
    Reference<css::frame::XModel> model = controller->getModel();
    if (model.is()) f(frame, model);
  }
}

void CalcApp::Impl::ForEachSpreadsheetFrame(
    const std::function<void(const Reference<css::frame::XFrame>&,
                             const Reference<css::frame::XModel>&)>& f) {
  ForEachDocumentFrame(
      [&](const Reference<css::frame::XFrame>& frame, const Reference<css::frame::XModel>& model) {
        Reference<css::sheet::XSpreadsheetDocument> document(model, UNO_QUERY);
        if (document.is()) f(frame, model);
      });
}

bool CalcApp::Impl::HoldsUnsavedDocument() {
  bool unsaved = false;
  ForEachDocumentFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
    Reference<css::util::XModifiable> modifiable(model, UNO_QUERY);
    if (modifiable.is() && modifiable->isModified()) unsaved = true;
  });
  return unsaved;
}

// A workbook shown to the user comes in front of the program that made it.
void CalcApp::Impl::ToFront(const Reference<css::frame::XModel>& model) {
  if (headless || !visible) return;
  Reference<css::frame::XController> controller = model->getCurrentController();
  if (!controller.is() || !controller->getFrame().is()) return;
  Reference<css::awt::XTopWindow> top(controller->getFrame()->getContainerWindow(), UNO_QUERY);
  if (top.is()) top->toFront();
}

css::uno::Sequence<css::beans::PropertyValue> CalcApp::Impl::LoadProperties() const {
  // Nobody sees a workbook an unattended run opens, also in an office a user has running.
  const bool hidden = headless || !visible || CurrentOfficeUse() == OfficeUse::Unattended;
  css::beans::PropertyValue property = Property("Hidden", css::uno::Any(hidden));
  return css::uno::Sequence<css::beans::PropertyValue>(&property, 1);
}

Reference<css::container::XIndexAccess> CalcApp::Impl::Sheets(BookId book) {
  BookEntry& e = Entry(book);
  if (!e.sheets.is()) {
    Reference<css::sheet::XSpreadsheetDocument> document(e.model, UNO_QUERY_THROW);
    e.sheets.set(document->getSheets(), UNO_QUERY_THROW);
  }
  return e.sheets;
}

int CalcApp::Impl::SheetCount(BookId book) {
  BookEntry& e = Entry(book);
  if (e.sheet_count < 0) e.sheet_count = static_cast<int>(Sheets(book)->getCount());
  return e.sheet_count;
}

Reference<css::sheet::XSpreadsheet> CalcApp::Impl::Sheet(BookId book, int sheet) {
  if (sheet < 1) throw SheetError("workbook has no sheet " + std::to_string(sheet));
  BookEntry& e = Entry(book);
  const size_t k = static_cast<size_t>(sheet - 1);
  if (k >= e.sheet_list.size() || !e.sheet_list[k].is()) {
    Reference<css::sheet::XSpreadsheet> found(Sheets(book)->getByIndex(sheet - 1), UNO_QUERY_THROW);
    if (k >= e.sheet_list.size()) e.sheet_list.resize(k + 1);
    e.sheet_list[k] = found;
  }
  return e.sheet_list[k];
}

Reference<css::table::XCellRange> CalcApp::Impl::Block(BookId book, int sheet, int first_row,
                                                       int first_col, int rows, int cols) {
  if (first_row < 1 || first_col < 1 || rows < 1 || cols < 1)
    throw SheetError("no block of cells at row " + std::to_string(first_row) + ", column " +
                     std::to_string(first_col));
  return Sheet(book, sheet)
      ->getCellRangeByPosition(first_col - 1, first_row - 1, first_col + cols - 2,
                               first_row + rows - 2);
}

// Typed formula input in the office's own syntax.
OUString CalcApp::Impl::CalcFormula(std::string_view input) {
  return Ou(ExcelFormulaToCalc(input, [&](std::string_view folder, std::string_view name) {
    return BookUrl(folder, name);
  }));
}

Reference<css::table::XCell> CalcApp::Impl::Cell(BookId book, int sheet, int row, int col) {
  if (row < 1 || col < 1)
    throw SheetError("no cell at row " + std::to_string(row) + ", column " + std::to_string(col));
  return Sheet(book, sheet)->getCellByPosition(col - 1, row - 1);
}

// The document URL of a workbook that a formula names.
std::string CalcApp::Impl::BookUrl(std::string_view folder, std::string_view book) {
  if (!folder.empty() && folder.front() == '/')
    return Utf8(FileUrl(std::string(folder) + "/" + std::string(book)));
  std::string wanted = LowerAscii(book);
  std::string url;
  ForEachSpreadsheetFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
    OUString u = model->getURL();
    if (url.empty() && !u.isEmpty() &&
        LowerAscii(std::filesystem::path(SystemPath(u)).filename().string()) == wanted)
      url = Utf8(u);
  });
  return url;
}

void CalcApp::Impl::Unlock(const std::string& file, const OfficeLock& lock) {
  const std::string name = std::filesystem::path(file).filename().string();
  if (!IsOwnLock(lock)) throw SheetError(LockedMessage(file, lock), SheetErrorKind::Locked);
  // Left by an office of this user that no longer runs, or by the very office that is asked
  // to open it (which holds no such workbook): nothing holds the file.
  const std::string profile = Guarded("asking for its profile", [&] {
    return Utf8(css::util::theMacroExpander::get(Remote())->expandMacros(
        "${$BRAND_BASE_DIR/program/bootstraprc:UserInstallation}"));
  });
  if (lock.Profile != profile && OfficeRunsOnProfile(lock.Profile))
    throw SheetError(name + " is locked by you on this computer since " + lock.Since +
                         ": it is open in another LibreOffice of yours, or the lock was left "
                         "by an earlier run of yours",
                     SheetErrorKind::OwnLock);
  std::error_code ec;
  if (!std::filesystem::remove(OfficeLockPath(file), ec) || ec)
    throw SheetError(LockedMessage(file, lock) + "; the lock file cannot be removed",
                     SheetErrorKind::Locked);
  AplMsg().AddMessage(
      mlInformation, 437,
      name + ": the lock left by an earlier run of yours (since " + lock.Since + ") was removed");
}

void CalcApp::Impl::Rebind() {
  if (std::none_of(books.begin(), books.end(), [](const BookEntry& b) { return !b.model.is(); }))
    return;
  Guarded("finding its workbooks again", [&] {
    ForEachSpreadsheetFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
      const std::string url = Utf8(model->getURL());
      for (BookEntry& book : books)
        if (!book.model.is() && !url.empty() && book.url == url) book.model = model;
    });
  });
  // Closed meanwhile: gone for good.
  std::erase_if(books, [](const BookEntry& book) { return !book.model.is(); });
}

// ---- operations ----

std::vector<WorkbookInfo> CalcApp::Workbooks() {
  return impl_->Guarded("listing the open workbooks", [&] {
    std::vector<WorkbookInfo> list;
    std::vector<BookEntry> seen;
    impl_->ForEachSpreadsheetFrame([&](const auto&, const Reference<css::frame::XModel>& model) {
      BookId id = impl_->IdOf(model);
      for (const WorkbookInfo& w : list)
        if (w.Id == id) return;  // a second window of the same workbook
      list.push_back(impl_->Info(id, model));
      seen.push_back(impl_->Entry(id));
    });
    for (BookEntry& entry : seen) entry.ForgetSheets();
    impl_->books = std::move(seen);  // closed workbooks are forgotten
    return list;
  });
}

WorkbookInfo CalcApp::AddWorkbook() {
  return impl_->Guarded(
      "making a new workbook",
      [&] {
        Reference<css::frame::XComponentLoader> loader(impl_->Desktop(), UNO_QUERY_THROW);
        Reference<css::lang::XComponent> component = loader->loadComponentFromURL(
            "private:factory/scalc", "_blank", 0, impl_->LoadProperties());
        Reference<css::frame::XModel> model(component, UNO_QUERY_THROW);
        impl_->ToFront(model);
        return impl_->Info(impl_->IdOf(model), model);
      },
      CallKind::File);
}

WorkbookInfo CalcApp::OpenWorkbook(const std::string& path) {
  std::string file = AbsolutePath(path);
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(fs::path(file).parent_path(), ec))
    throw SheetError("the folder does not exist", SheetErrorKind::PathNotFound);
  if (!fs::exists(file, ec))
    throw SheetError("the file does not exist", SheetErrorKind::FileNotFound);
  // The office would wait on a pipe or read a device for ever.
  if (!IsRegularFile(file))
    throw SheetError("it is no file but a folder, a device or a pipe",
                     SheetErrorKind::AccessDenied);
  if (access(file.c_str(), R_OK) != 0)
    throw SheetError("you have no permission to read it", SheetErrorKind::AccessDenied);
  for (const WorkbookInfo& open : Workbooks())
    if (!open.Path.empty() && fs::equivalent(open.Path, file, ec)) return open;
  // The office would open an empty file as a new, empty document.
  if (fs::file_size(file, ec) == 0 && !ec)
    throw SheetError("it is an empty file (0 bytes), not a workbook", SheetErrorKind::BadFormat);
  // Open in another office (or left by one that ended abruptly): loading would ask a
  // question nobody may see, or fail as if the file were bad.
  if (const std::optional<OfficeLock> lock = FindOfficeLock(file)) impl_->Unlock(file, *lock);

  return impl_->Guarded(
      "opening a workbook",
      [&] {
        Reference<css::frame::XComponentLoader> loader(impl_->Desktop(), UNO_QUERY_THROW);
        Reference<css::lang::XComponent> component;
        auto unreadable = [&](const OUString& message) {
          const std::string problem = OpenProblem(file);
          return problem.empty() ? SheetError(Utf8(message), SheetErrorKind::BadFormat)
                                 : SheetError(problem);
        };
        try {
          component =
              loader->loadComponentFromURL(FileUrl(file), "_blank", 0, impl_->LoadProperties());
        } catch (const css::lang::IllegalArgumentException& e) {
          throw unreadable("LibreOffice cannot read it as a spreadsheet (" + e.Message + ")");
        } catch (const css::io::IOException& e) {
          throw unreadable("LibreOffice cannot read it as a spreadsheet (" + e.Message + ")");
        }
        Reference<css::sheet::XSpreadsheetDocument> document(component, UNO_QUERY);
        if (!document.is()) {
          Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
          if (closeable.is()) closeable->close(true);
          // On a full file system the office makes something else of a good workbook.
          throw unreadable("it is not a spreadsheet");
        }
        Reference<css::frame::XModel> model(component, UNO_QUERY_THROW);
        return impl_->Info(impl_->IdOf(model), model);
      },
      CallKind::File);
}

void CalcApp::SaveWorkbook(BookId book) {
  impl_->Guarded(
      "saving a workbook",
      [&] {
        const Reference<css::frame::XModel>& model = impl_->Entry(book).model;
        // How it was loaded: its file and format, and whether it is encrypted.
        OUString url, filter;
        bool encrypted = false;
        for (const css::beans::PropertyValue& arg : model->getArgs()) {
          if (arg.Name == "URL") arg.Value >>= url;
          if (arg.Name == "FilterName") arg.Value >>= filter;
          if (arg.Name == "EncryptionData" || arg.Name == "Password") encrypted = true;
        }
        if (url.isEmpty()) throw SheetError("the workbook was never saved to a file");
        const std::string file = SystemPath(url);
        Reference<css::frame::XStorable> storable(model, UNO_QUERY_THROW);
        if (storable->isReadonly()) {
          const std::string problem = WriteProblem(file);
          throw SheetError("LibreOffice opened it read-only" +
                           (problem.empty() ? "" : ": " + problem));
        }
        try {
          // A save without the picture of the first page takes a fifth of the time; only
          // what stored the password may store an encrypted workbook.
          if (filter.isEmpty() || encrypted) {
            storable->store();
          } else {
            const css::beans::PropertyValue props[3] = {
                Property("FilterName", css::uno::Any(filter)),
                Property("Overwrite", css::uno::Any(true)),
                Property("NoThumbnail", css::uno::Any(true))};
            storable->storeAsURL(url, css::uno::Sequence<css::beans::PropertyValue>(props, 3));
          }
        } catch (const css::io::IOException& e) {
          const std::string problem = WriteProblem(file);
          throw SheetError(problem.empty() ? Utf8(e.Message) : problem);
        }
      },
      CallKind::File);
}

bool CalcApp::ReadOnly(BookId book) {
  return impl_->Guarded("asking whether a workbook may be saved", [&] {
    return Reference<css::frame::XStorable>(impl_->Entry(book).model, UNO_QUERY_THROW)
        ->isReadonly();
  });
}

void CalcApp::CloseWorkbook(BookId book) {
  impl_->Guarded(
      "closing a workbook",
      [&] {
        Reference<css::util::XCloseable>(impl_->Entry(book).model, UNO_QUERY_THROW)->close(true);
        std::erase_if(impl_->books, [book](const BookEntry& b) { return b.id == book; });
      },
      CallKind::File);
}

void CalcApp::SaveWorkbookAs(BookId book, const std::string& path) {
  impl_->Guarded(
      "saving a workbook to a file",
      [&] {
        std::string file = AbsolutePath(path);
        css::beans::PropertyValue props[2] = {
            Property("FilterName", css::uno::Any(Ou(FilterForFile(file)))),
            Property("Overwrite", css::uno::Any(true))};
        Reference<css::frame::XStorable> storable(impl_->Entry(book).model, UNO_QUERY_THROW);
        storable->storeAsURL(FileUrl(file),
                             css::uno::Sequence<css::beans::PropertyValue>(props, 2));
        impl_->Entry(book).url = Utf8(FileUrl(file));
      },
      CallKind::File);
}

int CalcApp::SheetCount(BookId book) {
  if (const BookEntry* held = impl_->Held(book); held && held->sheet_count >= 0)
    return held->sheet_count;
  return impl_->Guarded("counting the sheets", [&] { return impl_->SheetCount(book); });
}

std::string CalcApp::SheetName(BookId book, int sheet) {
  if (const BookEntry* held = impl_->Held(book);
      held && sheet >= 1 && sheet <= held->sheet_count &&
      static_cast<size_t>(sheet) <= held->extras.size() && !held->extras[sheet - 1].name.empty())
    return held->extras[sheet - 1].name;
  return impl_->Guarded("reading the name of a sheet", [&] {
    Reference<css::sheet::XSpreadsheet> target = impl_->Sheet(book, sheet);
    BookEntry::SheetExtras& extras = impl_->Entry(book).Extras(sheet);
    if (extras.name.empty())
      extras.name = Utf8(Reference<css::container::XNamed>(target, UNO_QUERY_THROW)->getName());
    return extras.name;
  });
}

void CalcApp::SetSheetName(BookId book, int sheet, const std::string& name) {
  impl_->Guarded("naming a sheet", [&] {
    Reference<css::container::XNamed> named(impl_->Sheet(book, sheet), UNO_QUERY_THROW);
    impl_->Entry(book).Extras(sheet).name.clear();
    named->setName(Ou(name));
    if (Utf8(named->getName()) != name) throw SheetError("sheet name not accepted: " + name);
  });
}

int CalcApp::AddSheet(BookId book) {
  return impl_->Guarded("adding a sheet", [&] {
    impl_->Entry(book).ForgetSheets();
    Reference<css::sheet::XSpreadsheets> sheets(impl_->Sheets(book), UNO_QUERY_THROW);
    int count = static_cast<int>(impl_->Sheets(book)->getCount());
    std::string name;
    for (int k = count + 1;; ++k) {
      name = "Sheet" + std::to_string(k);
      if (!sheets->hasByName(Ou(name))) break;
    }
    sheets->insertNewByName(Ou(name), static_cast<sal_Int16>(count));
    return count + 1;
  });
}

void CalcApp::DeleteSheet(BookId book, int sheet) {
  impl_->Guarded("deleting a sheet", [&] {
    impl_->Entry(book).ForgetSheets();
    if (impl_->Sheets(book)->getCount() <= 1) throw SheetError("the only sheet cannot be deleted");
    Reference<css::container::XNamed> named(impl_->Sheet(book, sheet), UNO_QUERY_THROW);
    Reference<css::sheet::XSpreadsheets> sheets(impl_->Sheets(book), UNO_QUERY_THROW);
    sheets->removeByName(named->getName());
  });
}

void CalcApp::ActivateSheet(BookId book, int sheet) {
  impl_->Guarded("showing a sheet", [&] {
    Reference<css::sheet::XSpreadsheet> target = impl_->Sheet(book, sheet);
    Reference<css::sheet::XSpreadsheetView> view(impl_->Entry(book).model->getCurrentController(),
                                                 UNO_QUERY);
    if (view.is()) view->setActiveSheet(target);
  });
}

std::string CalcApp::CellValue(BookId book, int sheet, int row, int col) {
  std::optional<std::string> value = CellValues(book, sheet, row, col, 1, 1).at(0);
  if (!value) throw SheetError("the cell's formula gives an error");
  return *value;
}

std::vector<std::optional<std::string>> CalcApp::CellValues(BookId book, int sheet, int first_row,
                                                            int first_col, int rows, int cols) {
  return impl_->Guarded("reading cells", [&] {
    Reference<css::sheet::XCellRangeData> data(
        impl_->Block(book, sheet, first_row, first_col, rows, cols), UNO_QUERY_THROW);
    const css::uno::Sequence<css::uno::Sequence<css::uno::Any>> array = data->getDataArray();
    std::vector<std::optional<std::string>> values;
    for (const css::uno::Sequence<css::uno::Any>& line : array)
      for (const css::uno::Any& value : line) {
        double number = 0;
        OUString text;
        if (value >>= number)
          values.emplace_back(CellNumberText(number));
        else if (value >>= text)
          values.emplace_back(Utf8(text));
        else
          values.emplace_back();  // errors come as void
      }
    return values;
  });
}

std::string CalcApp::CellText(BookId book, int sheet, int row, int col) {
  return impl_->Guarded("reading the text of a cell", [&] {
    Reference<css::text::XTextRange> text(impl_->Cell(book, sheet, row, col), UNO_QUERY_THROW);
    return Utf8(text->getString());
  });
}

void CalcApp::SetCell(BookId book, int sheet, int row, int col, std::string_view input) {
  impl_->Guarded("writing a cell", [&] {
    impl_->Entry(book).ForgetUsedAreas();
    Reference<css::table::XCell> cell = impl_->Cell(book, sheet, row, col);
    TypedInput typed = ClassifyTypedInput(input);
    switch (typed.kind) {
      case TypedInput::Empty:
        cell->setFormula(OUString());
        break;
      case TypedInput::Number:
        cell->setValue(typed.number);
        break;
      case TypedInput::Formula:
        cell->setFormula(impl_->CalcFormula(input));
        break;
      case TypedInput::Text:
        Reference<css::text::XTextRange>(cell, UNO_QUERY_THROW)->setString(Ou(input));
        break;
    }
  });
}

void CalcApp::SetCells(BookId book, int sheet, int first_row, int first_col, int rows, int cols,
                       const std::vector<std::string>& inputs) {
  impl_->Guarded("writing cells", [&] {
    impl_->Entry(book).ForgetUsedAreas();
    if (inputs.size() != static_cast<size_t>(rows) * static_cast<size_t>(cols))
      throw SheetError("not one input for every cell of the block");
    Reference<css::table::XCellRange> block =
        impl_->Block(book, sheet, first_row, first_col, rows, cols);
    // Numbers and texts go in one call; formulas, which need their references converted,
    // one by one after it.
    css::uno::Sequence<css::uno::Sequence<css::uno::Any>> array(rows);
    std::vector<size_t> formulas;
    for (int r = 0; r < rows; ++r) {
      css::uno::Sequence<css::uno::Any> line(cols);
      for (int c = 0; c < cols; ++c) {
        const size_t k =
            static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
        const TypedInput typed = ClassifyTypedInput(inputs[k]);
        if (typed.kind == TypedInput::Number)
          line.getArray()[c] <<= typed.number;
        else if (typed.kind == TypedInput::Text)
          line.getArray()[c] <<= Ou(inputs[k]);
        else
          line.getArray()[c] <<= OUString();  // empty; a formula follows below
        if (typed.kind == TypedInput::Formula) formulas.push_back(k);
      }
      array.getArray()[r] = line;
    }
    Reference<css::sheet::XCellRangeData>(block, UNO_QUERY_THROW)->setDataArray(array);
    for (size_t k : formulas)
      block
          ->getCellByPosition(static_cast<sal_Int32>(k % static_cast<size_t>(cols)),
                              static_cast<sal_Int32>(k / static_cast<size_t>(cols)))
          ->setFormula(impl_->CalcFormula(inputs[k]));
  });
}

CellPosition CalcApp::LastUsedCell(BookId book, int sheet) {
  if (const BookEntry* held = impl_->Held(book);
      held && sheet >= 1 && static_cast<size_t>(sheet) <= held->extras.size() &&
      held->extras[sheet - 1].last_used)
    return *held->extras[sheet - 1].last_used;
  return impl_->Guarded("finding the last cell in use", [&] {
    Reference<css::sheet::XSpreadsheet> target = impl_->Sheet(book, sheet);
    BookEntry::SheetExtras& extras = impl_->Entry(book).Extras(sheet);
    if (!extras.used.is()) {
      Reference<css::sheet::XSheetCellCursor> cursor = target->createCursor();
      extras.used.set(cursor, UNO_QUERY_THROW);
      extras.address.set(cursor, UNO_QUERY_THROW);
    }
    if (!extras.last_used) {
      extras.used->gotoEndOfUsedArea(false);
      const css::table::CellRangeAddress address = extras.address->getRangeAddress();
      extras.last_used = CellPosition{static_cast<int>(address.EndRow) + 1,
                                      static_cast<int>(address.EndColumn) + 1};
    }
    return *extras.last_used;
  });
}

void CalcApp::InsertRow(BookId book, int sheet, int row) {
  impl_->Guarded("inserting a row", [&] {
    impl_->Entry(book).ForgetUsedAreas();
    if (row < 1) throw SheetError("no row " + std::to_string(row));
    Reference<css::table::XColumnRowRange> range(impl_->Sheet(book, sheet), UNO_QUERY_THROW);
    range->getRows()->insertByIndex(row - 1, 1);
  });
}

void CalcApp::Recalculate(BookId book) {
  impl_->Guarded(
      "recalculating a workbook",
      [&] {
        Reference<css::sheet::XCalculatable>(impl_->Entry(book).model, UNO_QUERY_THROW)
            ->calculateAll();
      },
      CallKind::File);
}

}  // namespace kelmor
